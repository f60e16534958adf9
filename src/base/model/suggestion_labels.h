#pragma once

#include <QString>
#include <optional>

// The two label tables of suggestions. A suggestion carries its action and its review
// state as these Persian labels (stored, sent, received and shown as they are); code
// names a value by its key and always compares with the label looked up by key.

enum class SuggestionActionKey { add, edit, delete_ };
enum class SuggestionStatusKey { accept, wait, reject };

struct SuggestionActionTypeTable {
    // add "اضافه کردن", edit "ویرایش", delete "حذف".
    const QString& operator[](SuggestionActionKey key) const;
    // The key whose label is `label`, or nothing for any other text.
    std::optional<SuggestionActionKey> keyOf(const QString& label) const;
};

struct SuggestionStatusTable {
    // accept "تایید شده", wait "انتظار", reject "رد شده".
    const QString& operator[](SuggestionStatusKey key) const;
    std::optional<SuggestionStatusKey> keyOf(const QString& label) const;
};

// Process-wide: suggestionActionType[SuggestionActionKey::add] is the label of add.
inline constexpr SuggestionActionTypeTable suggestionActionType{};
inline constexpr SuggestionStatusTable suggestionStatus{};
