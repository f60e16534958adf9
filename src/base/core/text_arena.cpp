/*
 * Converts each text straight into the free end of the current block and wraps it in a QString
 * without copying; the arena's own reference keeps the block while it fills.
 */
#include "core/text_arena.h"

#include <algorithm>
#include <new>

#include "core/utf8_text.h"

namespace {

// Units of one shared block: some hundred words' names and descriptions.
constexpr std::size_t kBlockUnits = 16 * 1024;

}  // namespace

TextArena::~TextArena() {
    release();
}

std::optional<QString> TextArena::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > kLongestShared) {
        return utf8::decode(bytes);
    }
    // The text, the conversion's slack, and the terminating zero every string's data has.
    const std::size_t needed = bytes.size() + std::max<std::size_t>(utf8::kConvertSlack, 1);
    if (needed > room_) {
        startBlock();
    }
    const std::ptrdiff_t units = utf8::convertInto(bytes, next_);
    // next_ has not moved, so the next text overwrites a failed one.
    if (units < 0) {
        return std::nullopt;
    }
    next_[units] = u'\0';
    // The string takes over this reference: building it from a raw pointer adds none.
    block_->ref();
    QString text(QString::DataPointer(block_, next_, qsizetype(units)));
    // Only what was written is used up: 100 two-byte letters need 208 units free but take 101.
    next_ += units + 1;
    room_ -= std::size_t(units) + 1;
    return text;
}

void TextArena::startBlock() {
    release();
    auto [block, data] = Block::allocate(qsizetype(kBlockUnits));
    if (!block) {
        throw std::bad_alloc();
    }
    block_ = block;
    next_ = data;
    room_ = kBlockUnits;
}

void TextArena::release() {
    if (block_ && !block_->deref()) {
        Block::deallocate(block_);
    }
    block_ = nullptr;
    next_ = nullptr;
    room_ = 0;
}
