#pragma once

#include <QJsonObject>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAbstractItemView;

// What a driver command points at: a widget, or one row of an item view.
struct E2eTarget {
    QPointer<QWidget> widget;
    QAbstractItemView* view = nullptr;
    QModelIndex row;

    bool isValid() const { return !widget.isNull(); }
    // The point to click, in the widget's own coordinates.
    QPoint clickPoint() const;
};

namespace E2eWidgetFinder {

// The text a person reads on `widget` (empty when it shows none).
QString textOf(const QWidget* widget);
// The window that takes input now: a modal dialog, an open pop-up, or else the
// active (or first visible) window.
QWidget* inputWindow();
// Every visible widget of every visible window, in tree order.
QList<QWidget*> visibleWidgets();
// Every non-empty visible text, item view rows included.
QStringList visibleTexts();
// What a person could operate now, in tree order: the enabled buttons and
// focusable controls of the window that takes input (an open dialog or pop-up
// before the main window), and the rows of its item views that show.
QList<E2eTarget> controls();
// The matches of a selector (see E2eDriver); *error says why none.
QList<E2eTarget> find(const QJsonObject& selector);
E2eTarget findOne(const QJsonObject& selector, QString* error);

}  // namespace E2eWidgetFinder
