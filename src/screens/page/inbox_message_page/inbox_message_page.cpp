/*
 * Shows one message as a title and a body in a scroll area, and has its cubit report the message
 * as read. The texts are put into labels once, in the constructor; after that the only state it
 * reacts to is a warning, shown as a toast. Scrolling keys are handled by the page itself, because
 * the scroll area takes no focus.
 */
#include "page/inbox_message_page/inbox_message_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "api_service/inbox_message_repository.h"
#include "core/coro.h"
#include "core/service_locator.h"
#include "page/inbox_message_page/inbox_message_cubit.h"
#include "shell/theme.h"
#include "widget/app_bars/app_bars.h"
#include "widget/scroll_keys.h"
#include "widget/toasts/toasts.h"

namespace {

QLabel* textLabel(const QString& text, const QFont& font, Qt::Alignment alignment) {
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // QColor::name() gives the form #rrggbb, so the alpha part of the theme colour is not used.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(Theme::kText).name()));
    return label;
}

}  // namespace

InboxMessagePage::InboxMessagePage(InboxMessage message, QWidget* parent)
    : Page(parent), cubit_(new InboxMessageCubit(sl<InboxMessageRepository>(), this)) {
    setAccessibleName(message.title.value_or(QString()));
    // A plain widget does not paint its own background unless this is set; the palette's Window
    // colour below is what it fills with.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarSimpleBackButton(this));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(16);
    auto* title = textLabel(message.title.value_or(QString()),
                            Theme::font(Theme::kCinema, 22, QFont::Bold), Qt::AlignCenter);
    title->setObjectName(QStringLiteral("messageTitle"));
    auto* body = textLabel(message.message.value_or(QString()), Theme::font(Theme::kCinema, 20),
                           Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
    body->setObjectName(QStringLiteral("messageBody"));
    column->addWidget(title);
    column->addWidget(body);
    // Takes the spare height, so a short message stays at the top.
    column->addStretch();
    scroll_ = new QScrollArea(this);
    // The content follows the viewport's width, which is what lets the word-wrapped labels break
    // their lines to fit.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // No Tab stop of its own: the page takes the scrolling keys wherever the
    // focus is on it.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(content);
    layout->addWidget(scroll_, 1);

    connect(cubit_, &CubitBase::stateChanged, this, &InboxMessagePage::listen);
    // The message is moved here, so the labels above must have read it first. The connection is
    // made before it so that a warning finds its listener.
    launch(this, cubit_->onInitState(std::move(message)));
}

void InboxMessagePage::listen() {
    if (cubit_->state().status == InboxMessageStatus::showWarningMessage) {
        showToastWarning(this, cubit_->state().warningMessage);
    }
}

void InboxMessagePage::keyPressEvent(QKeyEvent* event) {
    // A key that scrolls is accepted and goes no further; the others keep the handling of Page.
    if (scrollWithKey(scroll_->verticalScrollBar(), event->key())) {
        event->accept();
        return;
    }
    Page::keyPressEvent(event);
}
