// Opens a box from arbitrary bytes, reads it, writes to it and compacts it. The first input
// byte picks how the rest becomes a box file:
//   0: the bytes as they are (mostly damage);
//   1: the bytes as frames whose checksums are recomputed (reaches key decoding and
//      decryption of arbitrary sections);
//   2: a list of (key byte, u16 size, plaintext) entries, each encrypted into a proper frame
//      (reaches the value decoder and the record adapter).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/store_error.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/box_store.h"
#include "database/box_store/frame_writer.h"
#include "database/box_store/record_fields.h"
#include "database/box_store/value_reader.h"
#include "database/box_store/value_writer.h"

using namespace box_store;

namespace {

const QString kKey = QStringLiteral("kolora-fuzz-key-0123456789abcdef");

struct Entry : BoxRecord {
    std::optional<std::int64_t> id;
    std::optional<QString> text;
    std::optional<bool> flag;
    std::shared_ptr<Entry> parent;
};

class EntryAdapter : public TypedRecordAdapter<Entry> {
  protected:
    void writeRecord(const Entry& e, ValueWriter& out) const override {
        out.writeFieldCount(4);
        out.writeField(0, e.id);
        out.writeField(1, e.text);
        out.writeField(2, e.flag);
        out.writeField(3, e.parent);
    }
    std::shared_ptr<Entry> readRecord(ValueReader& in) const override {
        const RecordFields fields = RecordFields::read(in);
        auto e = std::make_shared<Entry>();
        e->id = fields.integer(0);
        e->text = fields.string(1);
        e->flag = fields.boolean(2);
        e->parent = fields.record<Entry>(3);
        return e;
    }
};

std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void resealFrames(std::vector<std::uint8_t>& file, std::uint32_t keyChecksum) {
    std::size_t at = 0;
    while (file.size() - at >= 4) {
        const std::uint32_t length = u32(file.data() + at);
        if (length < 8 || length > file.size() - at) {
            return;
        }
        const std::uint32_t crc =
            crc32(keyChecksum, std::span<const std::uint8_t>(file.data() + at, length - 4));
        for (int i = 0; i < 4; ++i) {
            file[at + length - 4 + std::size_t(i)] = std::uint8_t(crc >> (8 * i));
        }
        at += length;
    }
}

std::vector<std::uint8_t> framesFromPlaintexts(const std::uint8_t* data, std::size_t size,
                                               BoxCipher& cipher) {
    FrameWriter frames(cipher);
    std::size_t at = 0;
    while (size - at >= 3) {
        const std::uint8_t key = data[at];
        const std::size_t n = std::size_t(data[at + 1]) | std::size_t(data[at + 2]) << 8;
        at += 3;
        if (n == 0xFFFF) {
            frames.appendTombstone(key);
            continue;
        }
        const std::size_t take = std::min(n, size - at);
        std::vector<std::uint8_t> plaintext(data + at, data + at + take);
        at += take;
        frames.appendValue(key, plaintext);
    }
    return frames.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/box-fuzz-XXXXXX"));
    static const BoxCipherKey key = BoxCipherKey::fromString(kKey);
    static BoxCipher cipher(key);
    if (size == 0) {
        return 0;
    }
    std::vector<std::uint8_t> file;
    switch (data[0] % 3) {
        case 0:
            file.assign(data + 1, data + size);
            break;
        case 1:
            file.assign(data + 1, data + size);
            resealFrames(file, key.checksum());
            break;
        default:
            file = framesFromPlaintexts(data + 1, size - 1, cipher);
            break;
    }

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
    store.registerAdapter(5, std::make_unique<EntryAdapter>());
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
