/*
 * Builds the clipboard text of a word, copies it with a confirming notice, and puts a copy entry
 * at the head of a menu.
 */
#include "widget/word_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "widget/toasts/toasts.h"

QString wordCopyText(const QString& name, const QString& description) {
    const QString trimmed = description.trimmed();
    if (trimmed.isEmpty()) {
        return name.trimmed();
    }
    return name.trimmed() + QStringLiteral(" — ") + trimmed;
}

void copyWord(QWidget* context, const QString& name, const QString& description) {
    QGuiApplication::clipboard()->setText(wordCopyText(name, description));
    showToastSuccess(context, QStringLiteral("کلمه کپی شد"));
}

QMenu* wordMenu(QWidget* parent, QWidget* context, const QString& name, const QString& description,
                QMenu* menu) {
    if (!menu) {
        menu = new QMenu(parent);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(Qt::RightToLeft);
    auto* entry = new QAction(QStringLiteral("کپی"), menu);
    entry->setObjectName(QStringLiteral("copyWord"));
    // The entry keeps its own copies of both texts. With context as the receiver, the connection
    // ends when that widget is deleted, so the captured pointer is not used afterwards.
    QObject::connect(entry, &QAction::triggered, context,
                     [context, name, description] { copyWord(context, name, description); });
    const QList<QAction*> existing = menu->actions();
    if (existing.isEmpty()) {
        menu->addAction(entry);
        return menu;
    }
    menu->insertAction(existing.first(), entry);
    // The list was taken before the insertion, so first() is still the old first entry and the
    // separator lands between it and the copy entry.
    menu->insertSeparator(existing.first());
    return menu;
}
