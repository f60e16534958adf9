/*
 * Draws and drives one row of the download list: a hand-painted button, the category's tile and
 * the line between them. The button receives its state and busy flag at construction and has no
 * setters, so a change is shown by building a new row. A click, an activation key and the
 * accessibility action all end in tapped(), which the row turns into a call of its callback. While
 * busy, the button replaces its label with a turning arc, animated between its show and hide
 * events.
 */
#include "page/categories/category_download_item.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "shell/accessible.h"
#include "shell/theme.h"
#include "utils/r.h"
#include "widget/buttons/custom_button.h"
#include "widget/category_view/category_view.h"
#include "widget/focus_mark.h"

namespace {
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 35;
constexpr int kLabelSize = 22;
constexpr int kSpinnerDiameter = 18;
}  // namespace

DownloadStateButton::DownloadStateButton(CategoryState state, bool busy, QWidget* parent)
    : QWidget(parent), state_(state), busy_(busy) {
    Accessible::describe(this, QAccessible::Button, [this]() { Q_EMIT tapped(); });
    setFixedSize(kButtonWidth, kButtonHeight);
    setCursor(Qt::PointingHandCursor);
    // The accessible name stays the state's label even while busy, when text() is empty and just
    // the arc is drawn.
    setAccessibleName(labelFor(state));
    // Tab reaches the button, but a click does not move the keyboard focus to it.
    setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(this, Qt::white, FocusMark::Shape::Rounded, 10);
    spin_.setStartValue(0.0);
    spin_.setEndValue(360.0);
    spin_.setDuration(1000);
    // Repeats until stop(), at one full turn a second. Each new angle asks for a repaint, and
    // paintEvent() reads the current value.
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this]() { update(); });
}

QString DownloadStateButton::labelFor(CategoryState state) {
    switch (state) {
        case CategoryState::update:
            return R::strings().ui.update;
        case CategoryState::complete:
            return R::strings().ui.downloaded;
        case CategoryState::notInDatabase:
            // Leaves the switch for the plain download label, which also serves as the fallback
            // for a value outside the enum.
            break;
    }
    return R::strings().ui.download;
}

QString DownloadStateButton::text() const {
    return busy_ ? QString() : labelFor(state_);
}

void DownloadStateButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (busy_) {
        // Started here and not in the constructor, so a button that is not on screen causes no
        // repaints.
        spin_.start();
    }
}

void DownloadStateButton::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The page hides its old rows before their deferred deletion, so this also stops their
    // animation at once.
    spin_.stop();
}

void DownloadStateButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    g.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    p.fillPath(roundedPath(QRectF(rect()), CornerRadii::all(10)), g);
    if (busy_) {
        const QRectF circle(width() / 2.0 - kSpinnerDiameter / 2.0,
                            height() / 2.0 - kSpinnerDiameter / 2.0, kSpinnerDiameter,
                            kSpinnerDiameter);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start
        // turns the arc clockwise. At 90 degrees it starts at -1440; the span of 270 * 16 = 4320
        // leaves a quarter of the circle open.
        p.drawArc(circle, static_cast<int>(-spin_.currentValue().toDouble() * 16), 270 * 16);
        return;
    }
    const QString label = text();
    const QRectF area = QRectF(rect()).adjusted(6, 0, -6, 0);
    QFont font = Theme::font(Theme::kCinema, kLabelSize);
    const int advance = QFontMetrics(font).horizontalAdvance(label);
    if (advance > area.width()) {
        // Shrinks a label that is too wide in proportion, rounding down but not below 6. The area
        // is 100 - 12 = 88 wide, so a label that measures 110 at size 22 is drawn at 22 * 88 / 110
        // = 17.6, cut to 17.
        font.setPixelSize(std::max(6, static_cast<int>(kLabelSize * area.width() / advance)));
    }
    p.setFont(font);
    p.setPen(Qt::white);
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    p.drawText(area, label, option);
}

void DownloadStateButton::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the button before letting go calls the tap off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void DownloadStateButton::keyPressEvent(QKeyEvent* event) {
    if (FocusMark::isActivationKey(event)) {
        event->accept();
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

CategoryDownloadItem::CategoryDownloadItem(const Category& category, bool isDownloading,
                                           std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      button_(new DownloadStateButton(category.state, isDownloading, this)),
      tile_(new CategoryView(category, this)) {
    setLayoutDirection(Qt::RightToLeft);
    // Here the tile only shows the category; the button is what acts.
    tile_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 16, 4);
    row->setSpacing(0);
    // Added first to a right-to-left row, the button takes the right end and the tile the left.
    row->addWidget(button_, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addStretch(1);  // the line is drawn across this gap
    row->addWidget(tile_, 0, Qt::AlignVCenter);
    connect(button_, &DownloadStateButton::tapped, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a row built without a callback ignores the
        // tap.
        if (onTap) {
            onTap();
        }
    });
}

void CategoryDownloadItem::paintEvent(QPaintEvent*) {
    // A thin line joins the button and the tile.
    QPainter p(this);
    const QRect a = button_->geometry();
    const QRect b = tile_->geometry();
    // Which widget is on the left is read from the geometry, so the line joins their facing edges
    // in either layout direction. Both are centred vertically between equal margins, so half the
    // height meets their middles.
    const QRect& leftOne = a.left() < b.left() ? a : b;
    const QRect& rightOne = a.left() < b.left() ? b : a;
    p.setPen(QPen(QColor::fromRgba(Theme::kPrimaryDark), 1));
    p.drawLine(leftOne.right(), height() / 2, rightOne.left(), height() / 2);
}
