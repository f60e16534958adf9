#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/object_arena.h"
#include "core/text_arena.h"
#include "database/box_store/box_value.h"
#include "database/box_store/repeated_texts.h"

namespace box_store {

// Records nested inside stored values repeat from frame to frame: every word of a category
// carries the same category and one of a few authors. While a box loads, the last few nested
// records read are kept with the exact bytes they were read from, and a nested record whose
// bytes match one of them is shared instead of read again. Reading a record is a function of
// the bytes it consumes alone (and of its nesting depth, which bounds it), and the bytes of a
// record say where it ends, so the kept record is the one a new read would give.
//
// The loaded values then share their nested records. Only record types whose adapters allow it
// are shared (`RecordAdapter::sharedWhenNested`): their readers never change a nested record,
// and a nested record is never the value of a key itself (only a top-level record learns its
// box and key).
class NestedRecordCache {
  public:
    struct Match {
        const BoxValue* value = nullptr;
        std::size_t length = 0;  // bytes of the record, past its type byte
    };

    // The kept record of `typeByte` read at `depth` whose bytes begin `rest`; no value when
    // none does.
    Match find(std::uint8_t typeByte, int depth, std::span<const std::uint8_t> rest) const;
    // Keeps a record just read from `bytes` (past its type byte), forgetting the oldest kept.
    void keep(std::uint8_t typeByte, int depth, std::span<const std::uint8_t> bytes,
              const BoxValue& value);

    // The short texts kept by the same loading thread.
    RepeatedTexts& texts() { return texts_; }
    // Where that thread's texts and records are made.
    TextArena& textArena() { return textArena_; }
    ObjectArena& recordArena() { return recordArena_; }

  private:
    struct Entry {
        std::uint8_t typeByte = 0;
        int depth = 0;
        std::vector<std::uint8_t> bytes;
        BoxValue value;
    };
    static constexpr std::size_t kKept = 16;
    // Records larger than this are read each time: comparing them would cost about as much.
    static constexpr std::size_t kLargestKept = 4096;

    std::array<Entry, kKept> entries_;
    std::size_t used_ = 0;
    std::size_t next_ = 0;
    RepeatedTexts texts_;
    TextArena textArena_;
    ObjectArena recordArena_;
};

}  // namespace box_store
