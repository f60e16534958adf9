/*
 * Shows one drawer row of icon, label and optional badge, and emits tapped() for a left click, an
 * activation key or the callback given to Accessible::describe. The child labels draw the content,
 * while the row itself paints only a faint tint behind them when hovered or focused. The badge
 * starts hidden and setBadge() keeps its visibility and the accessible name in agreement.
 */
#include "widget/drawer/drawer_entry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "shell/accessible.h"
#include "shell/theme.h"
#include "widget/focus_mark.h"

namespace {

// SVG pictures are drawn at the size they are shown, so that they stay sharp.
QPixmap entryPicture(const QString& path, int side, qreal ratio) {
    // Works in device pixels: side 40 at a ratio of 1.5 gives 60, and the ratio set at the end
    // makes those 60 pixels take up 40 logical ones again.
    const int px = static_cast<int>(side * ratio);
    QPixmap pixmap;
    if (path.endsWith(QStringLiteral("svg"))) {
        pixmap = QPixmap(px, px);
        // A new pixmap has undefined contents, so it is cleared before the SVG is drawn over it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(path).render(&painter);
    } else {
        pixmap = QPixmap(path).scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Set after drawing, so that the painter above works in plain pixels; set earlier, it would
    // scale the coordinates as well.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

DrawerEntry::DrawerEntry(const QString& picture, const QString& label, QWidget* parent)
    : QWidget(parent), label_(new QLabel(label, this)), badge_(new QLabel(this)) {
    Accessible::describe(this, QAccessible::Button, [this]() { Q_EMIT tapped(); });
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    setMinimumHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(14);
    auto* icon = new QLabel(this);
    icon->setFixedSize(40, 40);
    icon->setPixmap(entryPicture(picture, 40, devicePixelRatioF()));
    label_->setFont(Theme::font(Theme::kIranSans, 20));
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(Theme::kText).name()));
    badge_->setObjectName(QStringLiteral("unreadBadge"));
    badge_->setFont(Theme::font(Theme::kIranSans, 15, QFont::Bold));
    badge_->setStyleSheet(QStringLiteral("color: #E53935;"));
    badge_->hide();
    row->addWidget(icon);
    // The stretch gives the label the spare width, which pushes the badge to the trailing edge.
    row->addWidget(label_, 1);
    row->addWidget(badge_);
    FocusMark::attach(this, FocusMark::onLight(), FocusMark::Shape::Rounded, 10);
}

QString DrawerEntry::label() const {
    return label_->text();
}

// An empty text hides the badge and restores the plain label as the accessible name. The name is
// rebuilt from label() each time, so repeated calls don't pile up numbers.
void DrawerEntry::setBadge(const QString& text) {
    badge_->setText(text);
    badge_->setVisible(!text.isEmpty());
    // A screen reader says the number with the label, as the eye reads it beside it.
    setAccessibleName(text.isEmpty() ? label()
                                     : QStringLiteral("%1، %2 خوانده نشده").arg(label(), text));
}

// A release outside the row, after dragging off it, is no tap and goes to the base class.
void DrawerEntry::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Key events arrive already accepted, so returning here stops the key; the base class ignores the
// others and lets the parent see them.
void DrawerEntry::keyPressEvent(QKeyEvent* event) {
    if (FocusMark::isActivationKey(event)) {
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

// QWidget repaints by itself when the focus changes, but not on hover, which is why the enter and
// leave handlers call update().
void DrawerEntry::paintEvent(QPaintEvent*) {
    if (hovered_ || hasFocus()) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 0x12));
    }
}

void DrawerEntry::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void DrawerEntry::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}
