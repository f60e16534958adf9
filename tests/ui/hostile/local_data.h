#pragma once

// The data a signed-in user has on this device before a screen meets a failing
// service: one downloaded category (with a word added here) and the addition
// kept as a suggestion not sent yet. Whatever the service does, it must stay.

#include <QString>

#include "model/category.h"
#include "model/dictionary.h"
#include "support/ui_harness.h"

// The name of the word added on this device (and of its kept suggestion).
inline const QString kKeptWordName = QStringLiteral("واژه نگه‌داشته");

struct LocalData {
    UiHarness* app = nullptr;
    Category category;
    Dictionary serviceWord;  // a downloaded word with comments at the service
    Dictionary addedWord;    // added on this device, kept as a suggestion
    qsizetype wordCount = 0;

    // Downloads the cardiology category and adds a word of the user's own.
    static LocalData seed(UiHarness& app);
    // Empty when the word box and the suggestion store hold what seed() left.
    QString damage() const;
};

// Begins a case with a signed-in user and a plain page at the bottom.
void beginSignedInCase(UiHarness& app);
// The next case signs a new user in (the service refused this one's token).
void forgetSession();

// Words stored for the category, in store order.
QList<Dictionary> storedWords(const Category& category);
