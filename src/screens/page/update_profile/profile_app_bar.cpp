/*
 * Builds a fixed-height bar with a back button and a title; the button only emits backRequested
 * and leaves the navigation to the page that holds the bar.
 */
#include "page/update_profile/profile_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "shell/theme.h"
#include "widget/focus_mark.h"
#include "widget/icons.h"

ProfileAppBar::ProfileAppBar(const QString& title, QWidget* parent)
    : QWidget(parent), back_(new QToolButton(this)) {
    setFixedHeight(kHeight);
    // The row follows this direction, so the back button, added first, sits at the right.
    setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    back_->setIcon(Icons::back(Qt::white));
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setCursor(Qt::PointingHandCursor);
    back_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    back_->setToolTip(QStringLiteral("بازگشت"));
    back_->setAccessibleName(QStringLiteral("بازگشت"));
    // Tab reaches the button, but a click does not take the focus away from a text field.
    back_->setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(back_, Qt::white, FocusMark::Shape::Round);
    connect(back_, &QToolButton::clicked, this, &ProfileAppBar::backRequested);
    row->addWidget(back_);
    auto* label = new QLabel(title, this);
    label->setFont(Theme::titleLarge());
    label->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(label);
    row->addStretch();
}

void ProfileAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The bar fills its own background, since a plain QWidget paints none for a subclass.
    p.fillRect(rect(), QColor::fromRgba(Theme::kPrimaryDark));
}
