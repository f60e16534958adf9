#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/dictionary.h"
#include "model/json/json_value.h"

// A word the user came back to: one opened on its screen (the recent words) or marked
// with the star (the marked words). It names the word by its category and service id, or,
// for a word added on this device, by its category and local number, so that it outlives a
// sign-out and a new download of the category. The texts are the word's as last seen,
// shown when the word is no longer in its category. Kept on this device only; never sent
// to the service.
struct WordMark {
    std::optional<qint64> id;          // always absent: marks are found by databaseId
    qint64 categoryId = 0;             // the category whose word box holds the word
    std::optional<qint64> wordId;      // the word's service id
    std::optional<qint64> wordNumber;  // its local number, for a word without a service id
    std::optional<QString> name;       // as last seen
    std::optional<QString> description;
    std::optional<qint64> markedAt;    // when, in milliseconds since 1970 (UTC)
    std::optional<qint64> databaseId;  // local number of the mark

    // The mark of `word`, made now. Nothing for a word that no box can be asked for: one
    // without a category id, or with neither a service id nor a local number.
    static std::optional<WordMark> of(const Dictionary& word);

    // Whether `word`, as it is stored now, is the word this mark names. A local number
    // names only a word without a service id: a new download numbers its words afresh.
    bool refersTo(const Dictionary& word) const;
    // Whether both marks name the same word.
    bool isSameWord(const WordMark& other) const;

    // Its form in kolora-store's dump and import.
    static WordMark fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
