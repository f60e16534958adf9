#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Many short texts read together (the words of a box as it loads) share heap blocks: each
// block holds the characters of many strings, one after the other, and every string counts
// as one holder of its block, which goes back to the heap when the last of its strings goes.
// One allocation and one release stand for hundreds, and texts read together lie together.
//
// The strings are ordinary values: a change to one copies it out first (it is never the only
// holder while the others live), and one kept alone keeps its whole block (a few dozen
// kilobytes) alive.
class TextArena {
  public:
    TextArena() = default;
    ~TextArena();
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // utf8::decode of `bytes`, its characters in the current block (texts too long to share
    // one get their own).
    std::optional<QString> decode(std::span<const std::uint8_t> bytes);

    // Texts of more bytes than this get a block of their own.
    static constexpr std::size_t kLongestShared = 2048;

  private:
    using Block = QTypedArrayData<char16_t>;

    // Lets go of the current block (its strings keep it) and takes a new one.
    void startBlock();
    void release();

    Block* block_ = nullptr;
    char16_t* next_ = nullptr;
    std::size_t room_ = 0;  // units left in the block from next_
};
