/*
 * Shows a three-dot button and builds a fresh pop-up menu from its entries each time it opens. A
 * click only opens the menu, while keys and assistive tools also select the first entry. The menu
 * deletes itself on closing, and menu_ is a guarded pointer that then becomes null.
 */
#include "widget/buttons/menu_drop_down_button.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "shell/accessible.h"
#include "shell/theme.h"
#include "widget/focus_mark.h"

MenuDropDownButton::MenuDropDownButton(int height, std::vector<Entry> entries, QWidget* parent)
    : QWidget(parent), entries_(std::move(entries)) {
    Accessible::describe(this, QAccessible::ButtonMenu, [this]() { openChoosingFirst(); });
    setButtonHeight(height);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("مرتب‌سازی"));
    setAccessibleName(QStringLiteral("مرتب‌سازی"));
    setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(this, Qt::white, FocusMark::Shape::Rounded, 12);
}

void MenuDropDownButton::setButtonHeight(int height) {
    // The floor of 24 keeps room for the dots, which span 19 from top to bottom.
    setFixedSize(24, std::max(height, 24));
}

QMenu* MenuDropDownButton::openMenu() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(Qt::RightToLeft);
    menu->setFont(Theme::font(Theme::kIranSans, 16, QFont::Bold));
    for (const Entry& entry : entries_) {
        QAction* action = menu->addAction(entry.text);
        // The handler holds its own copy of the action, and an entry without one simply does
        // nothing.
        auto run = entry.action;
        connect(action, &QAction::triggered, this, [run]() {
            if (run) {
                run();
            }
        });
    }
    // popup() returns at once, unlike exec(), so callers get the menu while it is still open.
    menu->popup(mapToGlobal(QPoint(0, height())));
    menu_ = menu;
    return menu;
}

void MenuDropDownButton::openChoosingFirst() {
    QMenu* menu = openMenu();
    if (!menu->actions().isEmpty()) {
        menu->setActiveAction(menu->actions().constFirst());
    }
}

QMenu* MenuDropDownButton::shownMenu() const {
    // A closed menu may be hidden before it is deleted, hence both checks.
    return menu_ && menu_->isVisible() ? menu_.data() : nullptr;
}

void MenuDropDownButton::keyPressEvent(QKeyEvent* event) {
    // Arrow keys can carry the keypad flag; dropping it lets Alt+Down match exactly, while
    // Alt+Shift+Down does not.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool altDown = event->key() == Qt::Key_Down && mods == Qt::AltModifier;
    if (FocusMark::isActivationKey(event) || altDown) {
        openChoosingFirst();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MenuDropDownButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        openMenu();
    }
}

void MenuDropDownButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    const qreal r = 2.5;
    const qreal cx = width() / 2.0;
    const qreal cy = height() / 2.0;
    for (int i = -1; i <= 1; ++i) {
        // At height 40 the centres lie at 13, 20 and 27.
        p.drawEllipse(QPointF(cx, cy + i * 7.0), r, r);
    }
}
