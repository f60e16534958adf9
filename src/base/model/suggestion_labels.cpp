/*
 * Translates between suggestion keys and their Persian labels, using one fixed array per enum. The
 * key's numeric value is the array index, so operator[] indexes directly, while keyOf searches the
 * same array and casts the position back to a key.
 */
#include "model/suggestion_labels.h"

#include <array>

namespace {

const std::array<QString, 3>& actionLabels() {
    // Built on the first call and kept until the program exits, so returned references stay valid.
    // The order must follow SuggestionActionKey: add 0, edit 1, delete_ 2.
    static const std::array<QString, 3> labels = {
        QStringLiteral("اضافه کردن"),
        QStringLiteral("ویرایش"),
        QStringLiteral("حذف"),
    };
    return labels;
}

const std::array<QString, 3>& statusLabels() {
    static const std::array<QString, 3> labels = {
        QStringLiteral("تایید شده"),
        QStringLiteral("انتظار"),
        QStringLiteral("رد شده"),
    };
    return labels;
}

template <class Key>
std::optional<Key> findKey(const std::array<QString, 3>& labels, const QString& label) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The match is exact. "ویرایش" is found at index 1 and becomes edit.
        if (labels[i] == label)
            return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace

const QString& SuggestionActionTypeTable::operator[](SuggestionActionKey key) const {
    // at() checks the range: a key cast from a number above 2 throws std::out_of_range.
    return actionLabels().at(static_cast<std::size_t>(key));
}

std::optional<SuggestionActionKey> SuggestionActionTypeTable::keyOf(const QString& label) const {
    return findKey<SuggestionActionKey>(actionLabels(), label);
}

const QString& SuggestionStatusTable::operator[](SuggestionStatusKey key) const {
    return statusLabels().at(static_cast<std::size_t>(key));
}

std::optional<SuggestionStatusKey> SuggestionStatusTable::keyOf(const QString& label) const {
    return findKey<SuggestionStatusKey>(statusLabels(), label);
}
