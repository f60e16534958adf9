// Reads arbitrary bytes as a word list answer with both readers: the direct one
// must give exactly what the general one gives (JSON document, then record by
// record), or step aside. Nothing may crash either way.
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "model/dictionary.h"
#include "model/json/json_read_error.h"

namespace {

std::optional<QList<Dictionary>> readGenerally(const QByteArray& text) {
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

QByteArray serialized(const QList<Dictionary>& words) {
    QByteArray out;
    for (const Dictionary& word : words)
        out += word.toJson().serialize() + '\n';
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QList<Dictionary>> direct = Dictionary::readPlainList(text);
    if (!direct)
        return 0;
    const std::optional<QList<Dictionary>> general = readGenerally(text);
    if (!general || serialized(*direct) != serialized(*general))
        std::abort();
    return 0;
}
