// What the box harnesses share: the record type they register, and how an input becomes the
// bytes of a box file. The first input byte picks the way:
//   0: the bytes as they are (mostly damage);
//   1: the bytes as frames whose checksums are recomputed (reaches key decoding and
//      decryption of arbitrary sections);
//   2: a list of (key byte, u16 size, plaintext) entries, each encrypted into a proper frame
//      (a size of 0xFFFF is a tombstone; reaches the value decoder and the record adapter).
// The first byte divided by 3 is left to each harness.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "database/box_store/box_cipher.h"
#include "database/box_store/frame_writer.h"
#include "database/box_store/record_adapter.h"
#include "database/box_store/record_fields.h"
#include "database/box_store/value_reader.h"
#include "database/box_store/value_writer.h"

namespace box_fuzz {

inline const QString kKey = QStringLiteral("kolora-fuzz-key-0123456789abcdef");
// The type id the entry record is registered under.
inline constexpr int kEntryTypeId = 5;

struct Entry : box_store::BoxRecord {
    std::optional<std::int64_t> id;
    std::optional<QString> text;
    std::optional<bool> flag;
    std::shared_ptr<Entry> parent;
};

class EntryAdapter : public box_store::TypedRecordAdapter<Entry> {
  protected:
    void writeRecord(const Entry& e, box_store::ValueWriter& out) const override {
        out.writeFieldCount(4);
        out.writeField(0, e.id);
        out.writeField(1, e.text);
        out.writeField(2, e.flag);
        out.writeField(3, e.parent);
    }
    std::shared_ptr<Entry> readRecord(box_store::ValueReader& in) const override {
        const box_store::RecordFields fields = box_store::RecordFields::read(in);
        auto e = std::make_shared<Entry>();
        e->id = fields.integer(0);
        e->text = fields.string(1);
        e->flag = fields.boolean(2);
        e->parent = fields.record<Entry>(3);
        return e;
    }
};

enum class Shape { asIs, resealed, built };

inline std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline void resealFrames(std::vector<std::uint8_t>& file, std::uint32_t keyChecksum) {
    std::size_t at = 0;
    while (file.size() - at >= 4) {
        const std::uint32_t length = u32(file.data() + at);
        if (length < 8 || length > file.size() - at) {
            return;
        }
        const std::uint32_t crc = box_store::crc32(
            keyChecksum, std::span<const std::uint8_t>(file.data() + at, length - 4));
        for (int i = 0; i < 4; ++i) {
            file[at + length - 4 + std::size_t(i)] = std::uint8_t(crc >> (8 * i));
        }
        at += length;
    }
}

inline std::vector<std::uint8_t> framesFromPlaintexts(const std::uint8_t* data, std::size_t size,
                                                      box_store::BoxCipher& cipher) {
    box_store::FrameWriter frames(cipher);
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

// The box file an input stands for (`size` > 0), and which way it was made.
inline Shape boxFileFrom(const std::uint8_t* data, std::size_t size, box_store::BoxCipher& cipher,
                         std::vector<std::uint8_t>& file) {
    switch (data[0] % 3) {
        case 0:
            file.assign(data + 1, data + size);
            return Shape::asIs;
        case 1:
            file.assign(data + 1, data + size);
            resealFrames(file, cipher.keyChecksum());
            return Shape::resealed;
        default:
            file = framesFromPlaintexts(data + 1, size - 1, cipher);
            return Shape::built;
    }
}

}  // namespace box_fuzz
