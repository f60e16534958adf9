#pragma once

#include <QString>

class QMenu;
class QWidget;

// What copying a word puts on the clipboard: "name — description", or the name alone when the
// word has no description.
QString wordCopyText(const QString& name, const QString& description);

// Puts the word's text on the clipboard and confirms it with a notice.
void copyWord(QWidget* context, const QString& name, const QString& description);

// A right-to-left menu that deletes itself once closed, whose first entry is "کپی" (the whole
// word): `menu` (a field's own menu, say) with the entry before the ones it holds, or a new menu
// of `parent` when `menu` is null. The caller may add entries, then pops it up.
QMenu* wordMenu(QWidget* parent, QWidget* context, const QString& name, const QString& description,
                QMenu* menu = nullptr);
