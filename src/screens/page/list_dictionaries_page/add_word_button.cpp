/*
 * Draws the round add button and runs its pulse. A click from the mouse, Space or Enter ends in
 * the clicked signal, whose handler starts the animation unless it is already running. The
 * animation changes scale_, paintEvent turns that into the picture's size, and at the end
 * pulseFinished tells the owner to act. The widget keeps its full size throughout, so the pulse
 * does not move its neighbours.
 */
#include "page/list_dictionaries_page/add_word_button.h"

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "shell/theme.h"
#include "widget/focus_mark.h"

namespace {

const QString kPicture = QStringLiteral(":/images/add_pic.png");

// The picture when it is shipped, otherwise a drawn one of the same shape: a
// round button in the theme's gradient with a white plus.
void paintPicture(QPainter& painter, const QRectF& area) {
    // Loaded at the first paint and kept for later ones. It is local to the function because a
    // QPixmap needs the application object to exist first.
    static const QPixmap picture = QFile::exists(kPicture) ? QPixmap(kPicture) : QPixmap();
    if (!picture.isNull()) {
        painter.drawPixmap(area, picture, picture.rect());
        return;
    }
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    gradient.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    painter.setPen(QPen(Qt::white, area.width() * 0.04));
    painter.setBrush(gradient);
    painter.drawEllipse(area.adjusted(2, 2, -2, -2));
    const QPointF c = area.center();
    const qreal arm = area.width() * 0.22;
    painter.setPen(QPen(Qt::white, area.width() * 0.08, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
    painter.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}

}  // namespace

AddWordButton::AddWordButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("addWordButton"));
    setAccessibleName(QStringLiteral("افزودن کلمه"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    pulse_.setDuration(2 * kPulseHalfMs);
    pulse_.setStartValue(0.0);
    pulse_.setEndValue(1.0);
    connect(&pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Up in the first half, down in the second, each half eased.
        static const QEasingCurve ease(QEasingCurve::InOutQuad);
        const qreal t = value.toReal();
        // At t = 0.25 the eased progress is 0.5 and the scale 0.75; t = 0.5 gives full size, and t
        // = 1 is back at 0.5.
        scale_ = 0.5 + 0.5 * ease.valueForProgress(t < 0.5 ? 2 * t : 2 * (1 - t));
        update();
    });
    connect(&pulse_, &QVariantAnimation::finished, this, [this]() {
        // Back at rest before the signal, so a receiver that reads scale() gets 0.5.
        scale_ = 0.5;
        update();
        Q_EMIT pulseFinished();
    });
    connect(this, &QAbstractButton::clicked, this, [this]() {
        if (!isPulsing()) {
            pulse_.start();
        }
    });
}

bool AddWordButton::hitButton(const QPoint& pos) const {
    // Only the picture as drawn at rest counts, not the empty corners around it.
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    const qreal r = kSize * 0.5 / 2;
    // At rest the radius is 75 * 0.5 / 2 = 18.75. The factor 1.2 applies to the squared radius, so
    // hits count up to about 20.5 pixels from the centre.
    return d.x() * d.x() + d.y() * d.y() <= r * r * 1.2;
}

void AddWordButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = kSize * scale_;
    QRectF area(0, 0, side, side);
    area.moveCenter(QRectF(rect()).center());
    paintPicture(painter, area);
    if (hasFocus()) {
        // The keyboard's mark: a ring just outside the picture.
        const QRectF ring = area.adjusted(-5, -5, 5, 5);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 2.5));
        painter.drawEllipse(ring);
        painter.setPen(QPen(FocusMark::onLight(), 1.5));
        painter.drawEllipse(ring.adjusted(2, 2, -2, -2));
    }
}

void AddWordButton::keyPressEvent(QKeyEvent* event) {
    // The Enter key of the number pad carries KeypadModifier, which would otherwise fail the test
    // for no modifiers.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        mods == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
