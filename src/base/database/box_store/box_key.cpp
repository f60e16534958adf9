#include "database/box_store/box_key.h"

#include "core/store_error.h"
#include "database/box_store/format.h"

namespace box_store {

BoxKey::BoxKey(QString key) : key_(std::move(key)) {
    if (std::get<1>(key_).toUtf8().size() > qsizetype(format::kMaxStringKeyBytes)) {
        throw StoreError(QStringLiteral("a string key is longer than 255 bytes in UTF-8"));
    }
}

std::uint32_t BoxKey::checkedInteger(long long value, bool negative) {
    // `value` came through long long, so an unsigned 64-bit key above that range wraps;
    // `negative` is taken from the original value.
    if (negative || static_cast<unsigned long long>(value) > format::kMaxIntegerKey) {
        throw StoreError(QStringLiteral("integer key %1 is outside 0 to 4294967295").arg(value));
    }
    return static_cast<std::uint32_t>(value);
}

QString BoxKey::toDisplayString() const {
    return isInteger() ? QString::number(integer()) : QStringLiteral("\"%1\"").arg(string());
}

std::strong_ordering BoxKey::operator<=>(const BoxKey& other) const {
    if (key_.index() != other.key_.index()) {
        return key_.index() <=> other.key_.index();
    }
    if (isInteger()) {
        return integer() <=> other.integer();
    }
    // QString compares UTF-16 code units.
    const int c = QString::compare(string(), other.string(), Qt::CaseSensitive);
    return c <=> 0;
}

}  // namespace box_store
