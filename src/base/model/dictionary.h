#pragma once

#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "model/category.h"
#include "model/json/json_value.h"
#include "model/shared_record.h"
#include "model/user.h"

// One word entry: the word and its description.
struct Dictionary {
    std::optional<qint64> id;            // absent for a word added on this device
    std::optional<QString> createdAt;    // created_at
    std::optional<QString> updatedAt;    // updated_at
    SharedRecord<User> user;             // author
    SharedRecord<Category> category;     // category of the word
    std::optional<QString> name;         // the word
    std::optional<QString> description;  //
    std::optional<bool> isVisible;       // is_visible
    std::optional<qint64> databaseId;    // local number

    static Dictionary fromJson(const QJsonObject& json);
    JsonObject toJson() const;

    // The words of an answer read straight from its text, without building a JSON
    // document first; equal nested records are shared. Nothing when the text is not
    // in the plain form this reader takes (see Json::Scanner) or a field has another
    // type: the general reader then gives the result or the failure.
    static std::optional<QList<Dictionary>> readPlainList(QByteArrayView text);

    // Reads the words of one answer: words with an equal author or category
    // share one nested record instead of each building its own.
    class ListReader {
      public:
        ListReader();
        ~ListReader();
        Dictionary read(const QJsonObject& json);

      private:
        struct Caches;
        std::unique_ptr<Caches> caches_;
    };
};

// Every field (optional numbers and texts, shared pointers) can be moved in memory
// as bytes, so lists of words grow without constructing each word anew.
Q_DECLARE_TYPEINFO(Dictionary, Q_RELOCATABLE_TYPE);
