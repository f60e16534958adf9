/*
 * Stacks a word-wrapped message over a retry button. The note neither retries nor decides when it
 * is visible: a click goes out as retryRequested(), and the owner sets the text and shows or hides
 * the widget.
 */
#include "page/categories/load_failure_note.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/theme.h"
#include "widget/focus_mark.h"

namespace {
constexpr int kRadius = 18;
}  // namespace

LoadFailureNote::LoadFailureNote(QWidget* parent)
    : QWidget(parent),
      message_(new QLabel(this)),
      retry_(new QPushButton(QStringLiteral("تلاش دوباره"), this)) {
    setObjectName(QStringLiteral("loadFailureNote"));
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(12);

    message_->setObjectName(QStringLiteral("loadFailureMessage"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setFont(Theme::font(Theme::kIranSans, 14));
    message_->setStyleSheet(QStringLiteral("color: #6B696A;"));
    column->addWidget(message_);

    retry_->setFont(Theme::font(Theme::kIranSans, 14, QFont::Bold));
    retry_->setCursor(Qt::PointingHandCursor);
    // Lets Enter press the focused button. Qt turns this on by itself just for buttons inside a
    // dialog, and the page counts on it when it moves the focus here.
    retry_->setAutoDefault(true);
    retry_->setFocusPolicy(Qt::StrongFocus);
    // Rounded at the ends: the radius is half the height.
    retry_->setFixedHeight(2 * kRadius);
    retry_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: %2px; padding: 0 24px; }")
                              .arg(QColor::fromRgba(Theme::kPrimaryDark).name())
                              .arg(kRadius));
    // Uses the button's own corner radius, so the focus mark follows its rounded ends.
    FocusMark::attach(retry_, FocusMark::onLight(), FocusMark::Shape::Rounded, kRadius);
    connect(retry_, &QPushButton::clicked, this, &LoadFailureNote::retryRequested);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
}

void LoadFailureNote::setMessage(const QString& message) {
    // An empty text is fine: the page passes one whenever there is no failure and sets the
    // visibility separately.
    message_->setText(message);
}

QString LoadFailureNote::message() const {
    return message_->text();
}
