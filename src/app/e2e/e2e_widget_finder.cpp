/*
 * Finds the widgets and item view rows that a test command refers to. collect() walks the widget
 * tree, and its order decides what an index means. find() filters all visible windows by a
 * selector, while controls() looks only at the window that takes input and keeps what can be
 * operated there. findOne() picks one entry from either list, and textOf() supplies the text for
 * matching and listing.
 */
#include "app/e2e/e2e_widget_finder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "page/categories/category_download_item.h"
#include "page/login/ui/gradient_text.h"
#include "widget/buttons/custom_text_button.h"
#include "widget/category_view/category_view.h"
#include "widget/elided_label.h"

QPoint E2eTarget::clickPoint() const {
    if (view != nullptr && row.isValid()) {
        // visualRect() is in viewport coordinates, so the point is mapped to the view, which is
        // also `widget` for a row.
        return view->viewport()->mapTo(widget, view->visualRect(row).center());
    }
    return widget->rect().center();
}

namespace E2eWidgetFinder {
namespace {

// Parents come before their children, and later siblings after earlier ones. A hidden widget cuts
// off its whole subtree. Child windows are skipped because topLevelWidgets() lists them already;
// visibleWidgets() would otherwise return them twice.
void collect(QWidget* widget, QList<QWidget*>& out) {
    if (!widget->isVisible()) {
        return;
    }
    out.append(widget);
    for (QObject* child : widget->children()) {
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) {
            collect(w, out);
        }
    }
}

// A condition that is absent passes, and conditions that are present must all hold. Case counts:
// "contains":"end" matches "Send", but "text":"send" does not.
bool textMatches(const QString& text, const QJsonObject& selector) {
    if (selector.contains("text") && text != selector.value("text").toString()) {
        return false;
    }
    if (selector.contains("contains") && !text.contains(selector.value("contains").toString())) {
        return false;
    }
    return true;
}

bool widgetMatches(QWidget* w, const QJsonObject& selector) {
    // inherits() accepts base classes too, so "QAbstractButton" finds a QPushButton.
    if (selector.contains("class") &&
        !w->inherits(selector.value("class").toString().toLatin1().constData())) {
        return false;
    }
    if (selector.contains("name") && w->objectName() != selector.value("name").toString()) {
        return false;
    }
    if (selector.contains("accessible") &&
        w->accessibleName() != selector.value("accessible").toString()) {
        return false;
    }
    return textMatches(textOf(w), selector);
}

// Whether a click at `point` of `w` reaches `w` (or a child of it), and not a
// page or overlay drawn over it.
bool reachable(QWidget* window, QWidget* w, QPoint point) {
    // childAt() answers the deepest child at the point, or null where there is none. It never
    // answers the window itself, which is why isControl() exempts the window from this test.
    QWidget* hit = window->childAt(w->mapTo(window, point));
    return hit != nullptr && (hit == w || w->isAncestorOf(hit));
}

// Item views are left out because addShownRows() lists their rows instead. A widget counts if it
// is a button, can be reached with Tab, or sets the pointing hand itself. The WA_SetCursor test
// matters because cursor() also reports a cursor inherited from the parent, which would make each
// label inside a clickable widget a control.
bool isControl(QWidget* window, QWidget* w) {
    if (!w->isEnabled() || qobject_cast<const QAbstractItemView*>(w) != nullptr ||
        (w != window && !reachable(window, w, w->rect().center()))) {
        return false;
    }
    return qobject_cast<const QAbstractButton*>(w) != nullptr ||
           (w->focusPolicy() & Qt::TabFocus) != 0 ||
           (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
}

// The rows of `view` that show in its viewport and can be clicked (at most the
// first 40 of them).
void addShownRows(QWidget* window, QAbstractItemView* view, QList<E2eTarget>& out) {
    const QAbstractItemModel* model = view->model();
    if (model == nullptr || !view->isEnabled()) {
        return;
    }
    QWidget* viewport = view->viewport();
    const QRect shown = viewport->rect();
    int added = 0;
    // The limit counts rows added, not rows looked at, so a list scrolled far down still gives its
    // visible rows.
    for (int r = 0; r < model->rowCount() && added < 40; ++r) {
        const QModelIndex index = model->index(r, 0);
        const QRect rect = view->visualRect(index);
        // The centre must be reachable as well, since that is where the click lands; a row with
        // only a thin edge showing is left out.
        if (rect.intersects(shown) && reachable(window, viewport, rect.center())) {
            // The view fills both members, so the guarded `widget` pointer turns null when the
            // view is deleted and isValid() covers rows too.
            out.append({view, view, index});
            ++added;
        }
    }
}

bool selectsText(const QJsonObject& selector) {
    return selector.contains("text") || selector.contains("contains");
}

// Rows have only a text to match, so a selector without one adds none. Unlike addShownRows(), this
// includes rows scrolled out of sight, which clickOn() scrolls to first.
void addRows(QAbstractItemView* view, const QJsonObject& selector, QList<E2eTarget>& out) {
    const QAbstractItemModel* model = view->model();
    if (model == nullptr || !selectsText(selector)) {
        return;
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex index = model->index(r, 0);
        if (textMatches(index.data(Qt::DisplayRole).toString(), selector)) {
            out.append({view, view, index});
        }
    }
}

}  // namespace

QWidget* inputWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    // Reached when no window of the program is active, for example when another program has the
    // focus.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowType() != Qt::ToolTip) {
            return top;
        }
    }
    return nullptr;
}

// A widget type not handled here has no text: visibleTexts() leaves it out, and "text" selectors
// cannot find it by what it shows.
QString textOf(const QWidget* widget) {
    if (auto* b = qobject_cast<const QAbstractButton*>(widget)) {
        return b->text();
    }
    if (auto* l = qobject_cast<const QLabel*>(widget)) {
        return l->text();
    }
    if (auto* e = qobject_cast<const QLineEdit*>(widget)) {
        return e->text();
    }
    if (auto* t = qobject_cast<const QTextEdit*>(widget)) {
        return t->toPlainText();
    }
    if (auto* p = qobject_cast<const QPlainTextEdit*>(widget)) {
        return p->toPlainText();
    }
    if (auto* b = qobject_cast<const CustomTextButton*>(widget)) {
        return b->label();
    }
    if (auto* e = qobject_cast<const ElidedLabel*>(widget)) {
        return e->text();
    }
    if (auto* g = qobject_cast<const GradientText*>(widget)) {
        return g->text();
    }
    if (auto* c = qobject_cast<const CategoryView*>(widget)) {
        return c->titleText();
    }
    if (auto* d = qobject_cast<const DownloadStateButton*>(widget)) {
        return d->text();
    }
    return QString();
}

QList<QWidget*> visibleWidgets() {
    QList<QWidget*> all;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        collect(top, all);
    }
    return all;
}

QStringList visibleTexts() {
    QStringList texts;
    for (QWidget* w : visibleWidgets()) {
        if (const QString t = textOf(w); !t.isEmpty()) {
            texts.append(t);
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            // Rows are read from the model, so those scrolled out of view are listed too.
            for (int r = 0; r < view->model()->rowCount(); ++r) {
                texts.append(view->model()->index(r, 0).data(Qt::DisplayRole).toString());
            }
        }
    }
    return texts;
}

QList<E2eTarget> find(const QJsonObject& selector) {
    QList<E2eTarget> found;
    for (QWidget* w : visibleWidgets()) {
        if (widgetMatches(w, selector)) {
            found.append({w, nullptr, {}});
        }
        auto* view = qobject_cast<QAbstractItemView*>(w);
        // These three describe widgets, so a selector that uses one of them never matches rows.
        if (view != nullptr && !selector.contains("class") && !selector.contains("name") &&
            !selector.contains("accessible")) {
            addRows(view, selector, found);
        }
    }
    return found;
}

QList<E2eTarget> controls() {
    QList<E2eTarget> found;
    QWidget* window = inputWindow();
    if (window == nullptr) {
        return found;
    }
    QList<QWidget*> widgets;
    // The viewport and other children of a view are collected too, and each goes through
    // isControl() like the rest.
    collect(window, widgets);
    for (QWidget* w : widgets) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            addShownRows(window, view, found);
        } else if (isControl(window, w)) {
            found.append({w, nullptr, {}});
        }
    }
    return found;
}

E2eTarget findOne(const QJsonObject& selector, QString* error) {
    if (selector.contains("control")) {
        // The n-th control, counted round: a replayed choice always lands somewhere.
        const QList<E2eTarget> all = controls();
        if (all.isEmpty()) {
            *error = QStringLiteral("no control shows");
            return {};
        }
        // With 5 controls, 7 gives 7 % 5 = 2, and -1 gives (-1 + 5) % 5 = 4, the last.
        const qsizetype n = all.size();
        return all[((selector.value("control").toInt() % n) + n) % n];
    }
    const QList<E2eTarget> found = find(selector);
    int index = selector.value("index").toInt(-1);
    // With 3 matches, -1 becomes 2, the last, while -4 becomes -1 and fails below. With no matches
    // the default -1 stays -1, so an empty list is never indexed.
    if (index < 0) {
        index += static_cast<int>(found.size());
    }
    if (index < 0 || index >= found.size()) {
        *error = QStringLiteral("no widget matches (%1 found)").arg(found.size());
        return {};
    }
    return found[index];
}

}  // namespace E2eWidgetFinder
