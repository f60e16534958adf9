/*
 * Fills the page with a vertical gradient that ends at the current height, so both end colours
 * stay on the edges after a resize.
 */
#include "widget/gradient_page.h"

#include <QLinearGradient>
#include <QPainter>

#include "shell/theme.h"

GradientPage::GradientPage(QWidget* parent) : Page(parent) {}

void GradientPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    gradient.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    painter.fillRect(rect(), gradient);
}
