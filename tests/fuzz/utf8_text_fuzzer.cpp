// Checks and converts arbitrary bytes as stored texts, through every conversion this machine
// has: each must give what Qt's strict decoder gives (the text, a leading U+FEFF kept, or a
// refusal), and the check must agree.
#include <QStringDecoder>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "core/utf8_text.h"
#include "core/utf8_text_paths.h"

using utf8::detail::Path;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString qtText = decoder(QByteArrayView(data, qsizetype(size)));
    const std::optional<QString> expected =
        decoder.hasError() ? std::nullopt : std::optional<QString>(std::move(qtText));
    for (const Path path : {Path::byteByByte, Path::blocks}) {
        if (utf8::detail::check(path, bytes) != expected.has_value()) {
            std::abort();
        }
        if (utf8::detail::available(path)) {
            const std::optional<QString> text = utf8::detail::decodeWith(path, bytes);
            if (text != expected || (text && text->capacity() != text->size())) {
                std::abort();
            }
        }
    }
    return 0;
}
