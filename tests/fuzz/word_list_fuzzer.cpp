// Reads arbitrary bytes as a word list answer with both readers: the direct one
// must give exactly what the general one gives (JSON document, then record by
// record), or step aside. Nothing may crash either way.
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "model/dictionary.h"
#include "support/general_word_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QList<Dictionary>> direct = Dictionary::readPlainList(text);
    if (!direct)
        return 0;
    const std::optional<QList<Dictionary>> general = readWordsGenerally(text);
    if (!general || serializedWords(*direct) != serializedWords(*general))
        std::abort();
    return 0;
}
