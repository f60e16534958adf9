/*
 * Shows the shared cubit's messages as a scrolling column of cards. The loading and loaded
 * statuses replace the whole column, and the other statuses leave it standing while listen() shows
 * a warning or opens the selected message. When that message page closes, control returns to
 * openSelectedMessage, which has the cubit mark the message read.
 */
#include "page/inbox_list_page/inbox_list_page.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/coro.h"
#include "core/service_locator.h"
#include "page/inbox_list_page/inbox_list_cubit.h"
#include "page/inbox_message_page/inbox_message_page.h"
#include "platform/network_image_cache.h"
#include "shell/navigator.h"
#include "widget/category_view/titled_app_bar.h"
#include "widget/list_item/inbox_list_item_widget.h"
#include "widget/list_scroll_area.h"
#include "widget/pull_to_refresh.h"
#include "widget/toasts/toasts.h"

InboxListPage::InboxListPage(QWidget* parent)
    : GradientPage(parent),
      cubit_(sl<InboxListCubit>()),
      images_(sl<NetworkImageCache>()),
      scroll_(newListScrollArea(this)) {
    setAccessibleName(QStringLiteral("صندوق پیام"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TitledAppBar(QStringLiteral("صندوق پیام"), this));
    column_ = new QWidget;
    scroll_->setWidget(column_);
    new QVBoxLayout(column_);
    layout->addWidget(scroll_, 1);
    pull_ = new PullToRefresh(scroll_, this);
    connect(pull_, &PullToRefresh::refreshRequested, this,
            [this]() { launch(this, cubit_.onRefresh()); });

    connect(&cubit_, &CubitBase::stateChanged, this, &InboxListPage::onStateChanged);
    // The cubit outlives this page and may already hold loaded messages, which are drawn here.
    // pull_ must exist by now, since rebuild() calls it in the loaded state.
    rebuild();
    launch(this, cubit_.onInitState());
}

void InboxListPage::onStateChanged() {
    const InboxListStatus status = cubit_.state().status;
    // A tap emits its statuses from inside a card's own callback. Rebuilding for those would
    // delete the card while its callback is still running.
    if (status == InboxListStatus::loading || status == InboxListStatus::loaded) {
        rebuild();
    }
    listen();
}

// Builds a fresh column each time. While the status is loading it stays empty apart from the
// stretch.
void InboxListPage::rebuild() {
    const InboxListState& state = cubit_.state();
    auto* column = new QWidget;
    auto* cards = new QVBoxLayout(column);
    // The cards are as wide as the list.
    cards->setContentsMargins(0, 16, 0, 16);
    cards->setSpacing(16);
    if (state.status == InboxListStatus::loaded) {
        NetworkImageCache& images = images_;
        for (int i = 0; i < state.messages.size(); ++i) {
            const InboxMessage& message = state.messages[i];
            // The tap reads the message as it stands then: a read mark set
            // after the card was built counts.
            auto* card = new InboxListItemWidget(message, images, [this, i]() {
                const auto& current = cubit_.state().messages;
                // The list may have changed since the card was made: card 4 with only 3 messages
                // left does nothing.
                if (i < current.size()) {
                    cubit_.onItemClick(current[i]);
                }
            });
            card->setObjectName(QStringLiteral("InboxListItemWidget %1").arg(i));
            cards->addWidget(card);
        }
        // Reached after a failed load as well, because the cubit follows its warning with loaded.
        pull_->finished();
    }
    cards->addStretch();
    // Taken before the swap, since the new column would otherwise start from its own position. The
    // scroll bar limits the value to its range if the new content is shorter.
    const int position = scroll_->verticalScrollBar()->value();
    column_ = column;
    scroll_->setWidget(column);  // deletes the previous column
    scroll_->verticalScrollBar()->setValue(position);
}

void InboxListPage::listen() {
    const InboxListState& state = cubit_.state();
    switch (state.status) {
        case InboxListStatus::showWarningMessage:
            showToastWarning(this, state.warningMessage);
            break;
        case InboxListStatus::navigate_to_inbox_message_page:
            launch(this, openSelectedMessage());
            break;
        default:
            break;
    }
}

QCoro::Task<void> InboxListPage::openSelectedMessage() {
    const auto& selected = cubit_.state().selectedMessage;
    Navigator* nav = Navigator::instance();
    if (!selected || !nav) {
        co_return;
    }
    const LoadTicket ticket(this);
    // The page takes its own copy of the message here, before the wait. The reference into the
    // cubit's state is not used after it.
    auto pushed = nav->pushForResult(new InboxMessagePage(*selected));
    co_await std::move(pushed);
    // A stale ticket ends the coroutine before cubit_ is reached through the page.
    if (ticket.stale()) {
        co_return;
    }
    cubit_.onPopBackFromInboxMessagePage();
}
