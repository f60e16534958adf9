#pragma once

#include "app/page.h"
#include "model/category.h"

// Adds a word to a category on this device. Closes with the text "added"
// when a word was stored, otherwise with nothing.
class AddDictionaryPage : public Page {
    Q_OBJECT
  public:
    static inline const QString kAdded = QStringLiteral("added");
    explicit AddDictionaryPage(Category category, QWidget* parent = nullptr);
};
