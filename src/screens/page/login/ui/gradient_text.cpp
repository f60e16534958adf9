/*
 * Paints a line of text as a path filled with a gradient and, when made tappable, acts as a
 * button. Mouse, keyboard and accessibility activation all end in the tapped() signal. The text
 * and the tappable flag both affect the size hint, so changing either one asks the layout for new
 * geometry.
 */
#include "page/login/ui/gradient_text.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "shell/accessible.h"
#include "shell/theme.h"
#include "widget/focus_mark.h"

GradientText::GradientText(const QString& text, const QFont& font, QWidget* parent)
    : QWidget(parent), text_(text), font_(font) {
    Accessible::describe(this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void GradientText::setText(const QString& text) {
    if (text_ != text) {
        text_ = text;
        setAccessibleName(text);
        updateGeometry();
        update();
    }
}

void GradientText::setTappable(bool tappable) {
    tappable_ = tappable;
    if (tappable) {
        Accessible::describe(this, QAccessible::Button, [this]() { Q_EMIT tapped(); });
    } else {
        Accessible::describe(this, QAccessible::StaticText);
    }
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tappable ? Qt::TabFocus : Qt::NoFocus);
    updateGeometry();
    if (tappable) {
        FocusMark::attach(this, FocusMark::onLight(), FocusMark::Shape::Rounded, 8);
    }
}

// A text 100 wide and 20 high asks for 104 by 24 when plain and 120 by 28 when tappable.
QSize GradientText::sizeHint() const {
    const QFontMetrics metrics(font_);
    // A tappable text keeps room around it for the focus ring.
    const int room = tappable_ ? 20 : 4;
    return {metrics.horizontalAdvance(text_) + room, metrics.height() + (tappable_ ? 8 : 4)};
}

void GradientText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = font_;
    QFontMetricsF metrics(font);
    // Shrinks a copy of the font one pixel at a time, so a wider widget gets the full size back.
    // It stops at 8 pixels even if the text is still too wide. A font sized in points reports a
    // pixel size of -1 and is not shrunk.
    while (metrics.horizontalAdvance(text_) > width() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        metrics = QFontMetricsF(font);
    }
    const qreal x = (width() - metrics.horizontalAdvance(text_)) / 2;
    // The baseline that centres the text: height 30, ascent 16 and descent 4 give 21, so the text
    // spans 5 to 25.
    const qreal y = (height() + metrics.ascent() - metrics.descent()) / 2;
    QPainterPath path;
    path.addText(QPointF(x, y), font, text_);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    g.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    p.fillPath(path, g);
}

void GradientText::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the widget cancels the tap.
    if (tappable_ && event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        Q_EMIT tapped();
    }
}

void GradientText::keyPressEvent(QKeyEvent* event) {
    if (tappable_ && FocusMark::isActivationKey(event)) {
        event->accept();
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}
