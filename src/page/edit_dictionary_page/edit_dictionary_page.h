#pragma once

#include "app/page.h"
#include "model/dictionary.h"

// Shows one word, lets the user edit, delete and share it, and read and write
// its comments. Closes with an EditDictionaryResult (edited or removed) or
// with nothing.
class EditDictionaryPage : public Page {
    Q_OBJECT
  public:
    explicit EditDictionaryPage(Dictionary word, QWidget* parent = nullptr);
};
