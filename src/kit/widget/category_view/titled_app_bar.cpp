/*
 * Paints a coloured bar with a centred title and holds a back button as its one child. The title
 * is drawn directly instead of being a label in the row, so the button takes no room from it. A
 * click is only handed on as a request to the page code; the bar itself changes nothing.
 */
#include "widget/category_view/titled_app_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include "shell/page.h"
#include "shell/theme.h"
#include "widget/focus_mark.h"
#include "widget/icons.h"

TitledAppBar::TitledAppBar(const QString& title, QWidget* parent)
    : QWidget(parent), title_(title), back_(new QToolButton(this)) {
    setFixedHeight(kHeight);
    setLayoutDirection(Qt::RightToLeft);
    back_->setIcon(Icons::back(Qt::white));
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setToolTip(QStringLiteral("بازگشت"));
    back_->setAccessibleName(QStringLiteral("بازگشت"));
    back_->setCursor(Qt::PointingHandCursor);
    back_->setFixedSize(44, 44);
    back_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    back_->setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(back_, Qt::white, FocusMark::Shape::Round);
    auto* row = new QHBoxLayout(this);
    // The side margin of 6 equals the gap above and below the button, (56 − 44) / 2.
    row->setContentsMargins(6, 0, 6, 0);
    row->addWidget(back_);  // the leading edge: right, in a right-to-left window
    row->addStretch();
    connect(back_, &QToolButton::clicked, this, [this] { Page::requestBackFrom(this); });
}

void TitledAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), QColor::fromRgba(Theme::kPrimaryDark));
    p.setPen(Qt::white);
    p.setFont(Theme::titleMedium());
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::RightToLeft);
    // Centred on the whole bar, not on the space beside the button.
    p.drawText(QRectF(rect()), title_, option);
}
