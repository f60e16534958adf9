#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <cstdint>
#include <variant>

namespace box_store {

// A key of a box: an integer 0 .. 4,294,967,295 or a string of at most 255 UTF-8 bytes.
// Keys order integers first (ascending), then strings by their UTF-16 code units.
class BoxKey {
  public:
    // Throws StoreError when the integer is outside 0 .. 4,294,967,295.
    template <std::integral T>
    requires(!std::same_as<T, bool>) BoxKey(T key)
        : key_(checkedInteger(static_cast<long long>(key), key < 0)) {}
    // Throws StoreError when the key is longer than 255 bytes in UTF-8.
    BoxKey(QString key);
    BoxKey(const char* utf8) : BoxKey(QString::fromUtf8(utf8)) {}

    bool isInteger() const { return key_.index() == 0; }
    std::uint32_t integer() const { return std::get<0>(key_); }
    const QString& string() const { return std::get<1>(key_); }

    // The key as text: the decimal integer, or the string in quotes.
    QString toDisplayString() const;

    std::strong_ordering operator<=>(const BoxKey& other) const;
    bool operator==(const BoxKey& other) const = default;

  private:
    static std::uint32_t checkedInteger(long long value, bool negative);
    std::variant<std::uint32_t, QString> key_;
};

}  // namespace box_store
