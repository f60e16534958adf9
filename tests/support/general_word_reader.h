#pragma once

// The general way of reading a word list answer (JSON document, then record by record), which
// the direct reader (Dictionary::readPlainList) must agree with: the unit test and the fuzzer
// compare the two through these.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <optional>

#include "model/dictionary.h"
#include "model/json/json_read_error.h"

// The words of `text` by the general reader alone; nothing when it fails.
inline std::optional<QList<Dictionary>> readWordsGenerally(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<Dictionary> words;
    try {
        for (const QJsonValue& value : document.array()) {
            if (!value.isObject())
                return std::nullopt;
            words.append(Dictionary::fromJson(value.toObject()));
        }
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
    return words;
}

// The words as their JSON texts, one a line: equal for two lists that read the same.
inline QByteArray serializedWords(const QList<Dictionary>& words) {
    QByteArray out;
    for (const Dictionary& word : words)
        out += word.toJson().serialize() + '\n';
    return out;
}
