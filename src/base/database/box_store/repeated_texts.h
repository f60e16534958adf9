#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace box_store {

// Short texts repeat from record to record while a box loads (a word's creation and update
// dates, often equal, and the dates of words added together). The last short text read of
// each length is kept with its bytes, and a text read from the same bytes shares it instead
// of taking a heap block of its own. Texts are values: sharing one changes nothing a reader
// can see.
class RepeatedTexts {
  public:
    // The kept text read from `bytes`, or null when none is.
    const QString* find(std::span<const std::uint8_t> bytes) const;
    // Keeps a text just read from `bytes`, in place of the one kept for their length.
    void keep(std::span<const std::uint8_t> bytes, const QString& text);

  private:
    // Texts longer than this are read each time; the dates fit.
    static constexpr std::size_t kLongest = 32;

    struct Entry {
        std::array<std::uint8_t, kLongest> bytes{};
        QString text;
        bool used = false;
    };
    std::array<Entry, kLongest + 1> byLength_{};
};

}  // namespace box_store
