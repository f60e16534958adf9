// Opens a box from arbitrary bytes written to a file, reads it, writes to it and compacts it
// (how the input becomes the file: box_fuzz_input.h). Slow, a file per input; the frame walk
// alone is fuzzed from memory by box_memory_fuzzer.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

#include "box_fuzz_input.h"
#include "core/store_error.h"
#include "database/box_store/box_store.h"

using namespace box_store;
using namespace box_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/box-fuzz-XXXXXX"));
    static const BoxCipherKey key = BoxCipherKey::fromString(kKey);
    static BoxCipher cipher(key);
    if (size == 0) {
        return 0;
    }
    std::vector<std::uint8_t> file;
    boxFileFrom(data, size, cipher, file);

    QDir dir(home.path());
    for (const QString& name : dir.entryList(QDir::Files)) {
        dir.remove(name);
    }
    {
        QFile out(dir.filePath(QStringLiteral("fuzz.bxf")));
        if (!out.open(QIODevice::WriteOnly)) {
            __builtin_trap();
        }
        out.write(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    }

    BoxStore store(home.path());
    store.registerAdapter(kEntryTypeId, std::make_unique<EntryAdapter>());
    try {
        auto box = store.open(QStringLiteral("fuzz"), key);
        std::size_t seen = 0;
        for (const BoxValue& value : box->values()) {
            seen += std::size_t(value.kind());
        }
        if (box->length() > 0) {
            const BoxValue first = box->valueAt(0);
            box->put(box->entries().front().key, first);
        }
        box->add(BoxValue(std::int64_t(seen)));
        box->remove(0);
        box->compact();
        box->close();
        // What was written must open again.
        auto again = store.open(QStringLiteral("fuzz"), key);
        again->close();
    } catch (const StoreError&) {
    }
    return 0;
}
