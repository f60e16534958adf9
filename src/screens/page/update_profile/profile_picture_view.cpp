/*
 * Draws the round picture with its ring and badge, and turns a click, an activation key or an
 * accessibility press into the one signal tapped(). display() settles which picture applies and
 * records it in source_ and shown_; that pair prevents needless reloading and lets a late download
 * be recognised as outdated. Painting uses picture_ alone, and a null pixmap means the default
 * figure.
 */
#include "page/update_profile/profile_picture_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/network_image_cache.h"
#include "shell/accessible.h"
#include "shell/theme.h"
#include "widget/focus_mark.h"

namespace {
constexpr int kRing = 4;
constexpr int kBadge = 36;
}  // namespace

ProfilePictureView::ProfilePictureView(NetworkImageCache& images, QWidget* parent)
    : QWidget(parent), images_(images) {
    Accessible::describe(this, QAccessible::Button, [this]() { Q_EMIT tapped(); });
    // The badge is centred on the circle's lower edge, so half of it hangs below: 140 + 18 = 158
    // px high.
    setFixedSize(kSide, kSide + kBadge / 2);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("انتخاب عکس"));
    setToolTip(QStringLiteral("انتخاب عکس"));
    setFocusPolicy(Qt::TabFocus);
}

// Can be called on each state change: the same file or address as before causes no new load, just
// a repaint. An empty address counts as none.
void ProfilePictureView::display(const std::optional<QString>& chosenFile,
                                 const std::optional<QString>& photoAddress) {
    if (chosenFile) {
        if (source_ != Source::chosenFile || shown_ != *chosenFile) {
            source_ = Source::chosenFile;
            shown_ = *chosenFile;
            picture_ = QPixmap(*chosenFile);
        }
    } else if (photoAddress && !photoAddress->isEmpty()) {
        if (source_ != Source::storedPhoto || shown_ != *photoAddress) {
            source_ = Source::storedPhoto;
            shown_ = *photoAddress;
            // Dropping the old pixmap shows the default figure until the download arrives, instead
            // of the previous picture.
            picture_ = QPixmap();
            const QString wanted = shown_;
            images_.load(shown_, this, [this, wanted](const QPixmap& pixmap) {
                // By the time the picture arrives, display() may have switched to a chosen file or
                // another address; the result is then ignored. The copy in `wanted` is needed
                // because shown_ itself changes.
                if (source_ == Source::storedPhoto && shown_ == wanted) {
                    picture_ = pixmap;
                    update();
                }
            });
        }
    } else {
        source_ = Source::defaultPicture;
        shown_.clear();
        picture_ = QPixmap();
    }
    update();
}

void ProfilePictureView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF outer(0, 0, kSide, kSide);
    QLinearGradient ring(0, 0, kSide, 0);
    ring.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    ring.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(outer);
    const QRectF circle = outer.adjusted(kRing, kRing, -kRing, -kRing);
    p.setBrush(Qt::white);
    p.drawEllipse(circle);
    if (!picture_.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        p.save();
        p.setClipPath(clip);
        // Fills the circle and crops the excess. The circle is 140 - 2 × 4 = 132 px wide, so a 400
        // × 200 picture becomes 264 × 132, starts at x = 70 - 132 = -62 and loses 66 px on either
        // side to the clip.
        const QSize scaled =
            picture_.size().scaled(circle.size().toSize(), Qt::KeepAspectRatioByExpanding);
        const QPointF at(circle.center().x() - scaled.width() / 2.0,
                         circle.center().y() - scaled.height() / 2.0);
        p.drawPixmap(QRectF(at, QSizeF(scaled)), picture_, QRectF(picture_.rect()));
        p.restore();
    } else {
        paintDefault(p, circle);
    }
    // The camera badge at the lower edge.
    const QRectF badge(kSide / 2.0 - kBadge / 2.0, kSide - kBadge / 2.0, kBadge, kBadge);
    // The gradient is laid out in widget coordinates, so the badge takes the colours from the
    // middle of the ring's range.
    p.setBrush(ring);
    p.drawEllipse(badge);
    p.setBrush(Qt::white);
    // The camera's body is 18 × 14 px; the small rectangle above it and the disc in its centre
    // complete the drawing.
    const QRectF body = badge.adjusted(9, 12, -9, -10);
    p.drawRoundedRect(body, 2, 2);
    p.drawRect(QRectF(body.center().x() - 4, body.top() - 3, 8, 4));
    p.setBrush(ring);
    p.drawEllipse(body.center(), 4, 4);
    if (hasFocus()) {
        // The keyboard's mark: the badge, which Enter presses, gets a ring.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(FocusMark::onLight(), 2.5));
        // The badge already touches the widget's lower edge, so a ring 3 px wider would be cut off
        // there; the intersection flattens it slightly instead.
        p.drawEllipse(
            badge.adjusted(-3, -3, 3, 3).intersected(QRectF(rect()).adjusted(1, 1, -1, -1)));
        const qreal in = kRing + 1.5;
        p.drawEllipse(outer.adjusted(in, in, -in, -in));
    }
}

// Expects the caller to have switched the pen off, or the shapes would get outlines. The restore
// removes the clip, which would otherwise cut the badge drawn afterwards.
void ProfilePictureView::paintDefault(QPainter& p, const QRectF& circle) const {
    // A head and shoulders in grey on a pale disc.
    QPainterPath clip;
    clip.addEllipse(circle);
    p.save();
    p.setClipPath(clip);
    p.fillRect(circle, QColor(0xEC, 0xEF, 0xF1));
    p.setBrush(QColor(0xB0, 0xBE, 0xC5));
    const qreal r = circle.width();
    p.drawEllipse(QPointF(circle.center().x(), circle.top() + r * 0.38), r * 0.18, r * 0.18);
    // Centred close to the lower edge, so the clip leaves just the upper part of the ellipse as
    // shoulders.
    p.drawEllipse(QPointF(circle.center().x(), circle.top() + r * 0.95), r * 0.36, r * 0.32);
    p.restore();
}

void ProfilePictureView::keyPressEvent(QKeyEvent* event) {
    if (FocusMark::isActivationKey(event)) {
        event->accept();
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProfilePictureView::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the widget does not count, so a press can be abandoned by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        Q_EMIT tapped();
    }
}
