/*
 * Paints the background and the logo from resources, working out both positions from the current
 * window size at each paint. A picture that failed to load is skipped.
 */
#include "page/splash_screen_page/splash_screen.h"

#include <QPainter>

SplashScreen::SplashScreen(QWidget* parent)
    : Page(parent),
      background_(QStringLiteral(":/images/backround_pic.jpg")),
      logo_(QStringLiteral(":/images/logo.png")) {}

// A width of 500 gives 300; at 750 both branches give 450.
int SplashScreen::logoSide(int windowWidth) {
    return windowWidth > 750 ? 450 : static_cast<int>(0.6 * windowWidth);
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!background_.isNull()) {
        // Cover: scale to fill, crop what overflows, keep the centre.
        const QSize scaled = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        // The offset may be negative: a square picture in a 400 by 800 window becomes 800 by 800
        // and starts at x = -200, which crops both sides equally.
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                           scaled);
        painter.drawPixmap(target, background_);
    }
    if (!logo_.isNull()) {
        const int side = logoSide(width());
        const QSize fitted = logo_.size().scaled(side, side, Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                           fitted);
        painter.drawPixmap(target, logo_);
    }
}
