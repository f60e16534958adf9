#pragma once

#include <QMetaType>
#include <QVariant>

#include "model/dictionary.h"

// What the edit screen reports when it closes: nothing (an invalid QVariant),
// or the word as edited, or the word removed.
struct EditDictionaryResult {
    enum class Kind { edited, removed };
    Kind kind = Kind::edited;
    Dictionary word;

    static QVariant edited(Dictionary word) {
        return QVariant::fromValue(EditDictionaryResult{Kind::edited, std::move(word)});
    }
    static QVariant removed(Dictionary word) {
        return QVariant::fromValue(EditDictionaryResult{Kind::removed, std::move(word)});
    }
};
Q_DECLARE_METATYPE(EditDictionaryResult)
