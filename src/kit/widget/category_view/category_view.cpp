/*
 * Paints one category tile and reports a tap on it through tapped(), which a left click, an
 * activation key and the callback given to Accessible::describe all emit. The constructor creates
 * the picture child only when there is something to load, so the code that uses picture_ tests it
 * for null. Setting a width leads to a resize, where the picture is placed and told which part of
 * the strip crosses it. Painting reads stripRect() too, and then the picture's geometry, so that
 * title, strip and picture stay in step.
 */
#include "widget/category_view/category_view.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/service_locator.h"
#include "platform/network_image_cache.h"
#include "shell/accessible.h"
#include "shell/theme.h"
#include "widget/buttons/custom_button.h"
#include "widget/focus_mark.h"
#include "widget/network_image_view.h"

namespace {
constexpr qreal kRadius = 15;
constexpr int kTitleSize = 20;
constexpr int kTitlePadding = 8;
constexpr qreal kStripShare = 0.75;
const QColor kStripColour(0, 0, 0, 0x55);
}  // namespace

CategoryView::CategoryView(Category category, QWidget* parent)
    : QWidget(parent), category_(std::move(category)) {
    Accessible::describe(this, QAccessible::Button, [this]() { Q_EMIT tapped(); });
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(category_.title.value_or(QString()));
    // Dark: the ring runs along the tile's edge, half on the light ground around it.
    FocusMark::attach(this, FocusMark::onLight(), FocusMark::Shape::Rounded, kRadius);
    // The cache is checked before sl() asks for it. With no address or no cache, picture_ stays
    // null and the tile shows only gradient, strip and title.
    if (category_.photo && !category_.photo->isEmpty() &&
        ServiceLocator::instance().isRegistered<NetworkImageCache>()) {
        picture_ = new NetworkImageView(sl<NetworkImageCache>(), this);
        picture_->setFit(NetworkImageView::Fit::Contain);
        // Clicks on the picture must fall through to the tile, whose release handler emits
        // tapped().
        picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture_->setAddress(*category_.photo);
    }
    setTileWidth(width_);
}

// Half the window less 50, but at least 120: a window of 400 gives 150, while one of 300 would
// give 100 and gets 120.
int CategoryView::tileWidth(int windowWidth) {
    return std::max(120, windowWidth / 2 - 50);
}

// width_ is stored first because sizeHint() answers from it once updateGeometry() makes the layout
// ask again.
void CategoryView::setTileWidth(int width) {
    width_ = width;
    setFixedWidth(width);
    updateGeometry();
    update();
}

QString CategoryView::titleText() const {
    return category_.title.value_or(QString());
}

QSize CategoryView::sizeHint() const {
    return {width_, kHeight};
}

// The veil is given in the picture's own coordinates. At width 200 the picture sits at x = 10 and
// the strip starts at 50, so the veil starts at 40 inside the picture.
void CategoryView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (picture_) {
        // Placed from the tile's left edge whatever the layout direction.
        picture_->setGeometry(static_cast<int>(0.05 * width()), (height() - kPictureSide) / 2,
                              kPictureSide, kPictureSide);
        picture_->raise();
        // The picture overlaps the strip's left end: the strip goes on over it.
        picture_->setVeil(stripRect().translated(-QPointF(picture_->pos())), kStripColour);
    }
}

// At width 200 and height 66 the box starts at y = 3 and the strip is 150 wide, from x = 50 to
// 200. Painting and the picture's veil both depend on this one result.
QRectF CategoryView::stripRect() const {
    const QRectF box(0, (height() - kBoxHeight) / 2.0, width(), kBoxHeight);
    const qreal stripWidth = kStripShare * box.width();
    return {box.right() - stripWidth, box.top(), stripWidth, box.height()};
}

void CategoryView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(0, (height() - kBoxHeight) / 2.0, width(), kBoxHeight);
    QLinearGradient gradient(box.topLeft(), box.topRight());
    gradient.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    gradient.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    p.fillPath(roundedPath(box, CornerRadii::all(kRadius)), gradient);

    // The strip over the right three quarters holds the title.
    const QRectF strip = stripRect();
    // The zero radii keep the strip's left side square, as it begins inside the box.
    p.fillPath(roundedPath(strip, {0, kRadius, kRadius, 0}), kStripColour);

    const QString title = titleText();
    if (title.isEmpty()) {
        return;
    }
    // Scaled down to fit the strip, never up.
    // The picture may overlap the strip: the title keeps to the uncovered part.
    QRectF textArea = strip.adjusted(kTitlePadding, 0, -kTitlePadding, 0);
    if (picture_) {
        // QRect::right() is the last pixel inside, hence the extra 1. At width 200 the picture
        // ends at 74, so the title starts at 83 rather than at the strip's own 58.
        textArea.setLeft(
            std::max(textArea.left(), picture_->geometry().right() + 1.0 + kTitlePadding));
    }
    QFont font = Theme::font(Theme::kCinema, kTitleSize);
    const int advance = QFontMetrics(font).horizontalAdvance(title);
    // With 109 pixels of room, a title 218 wide at size 20 is drawn at size 10; the size never
    // drops below 6. The second test keeps a zero advance out of the division.
    if (advance > textArea.width() && advance > 0) {
        font.setPixelSize(std::max(6, static_cast<int>(kTitleSize * textArea.width() / advance)));
    }
    p.setFont(font);
    p.setPen(Qt::white);
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    p.drawText(textArea, title, option);
}

// Qt sends the release to the widget that took the press, even if the pointer has since left it,
// so dragging off the tile before letting go cancels the tap.
void CategoryView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CategoryView::keyPressEvent(QKeyEvent* event) {
    if (FocusMark::isActivationKey(event)) {
        event->accept();
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}
