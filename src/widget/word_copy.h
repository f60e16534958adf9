#pragma once

#include <QString>

class QMenu;
class QWidget;

// What copying a word puts on the clipboard: "name — description", or the name alone when the
// word has no description.
QString wordCopyText(const QString& name, const QString& description);

// Puts the word's text on the clipboard and confirms it with a notice.
void copyWord(QWidget* context, const QString& name, const QString& description);

// Adds the entry "کپی" (the whole word) to `menu`, before its first entry when it has some.
void addCopyWordEntry(QMenu* menu, QWidget* context, const QString& name,
                      const QString& description);
