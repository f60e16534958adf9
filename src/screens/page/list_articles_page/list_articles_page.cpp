/*
 * Builds the articles page and redraws it from the cubit's state. Loading and loaded states go
 * through rebuild(), which switches the stack between the loading view and a fresh column of
 * cards, while warnings and unopened links are handled in listen() and leave the cards alone.
 * Input flows the other way: the search bar, the pull and the cards call the cubit, which answers
 * with a new state.
 */
#include "page/list_articles_page/list_articles_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "api_service/article_repository.h"
#include "core/coro.h"
#include "core/service_locator.h"
#include "page/list_articles_page/list_articles_cubit.h"
#include "platform/network_image_cache.h"
#include "platform/url_launcher.h"
#include "widget/app_bars/app_bars.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/list_item/article_item_widget.h"
#include "widget/list_scroll_area.h"
#include "widget/loading_view.h"
#include "widget/pull_to_refresh.h"
#include "widget/text_fields/search_field.h"
#include "widget/toasts/toasts.h"

ListArticlesPage::ListArticlesPage(QWidget* parent)
    : GradientPage(parent),
      cubit_(new ListArticlesCubit(sl<ArticleRepository>(), sl<UrlLauncher>(), this)),
      images_(sl<NetworkImageCache>()) {
    setAccessibleName(QStringLiteral("مقاله های علمی"));
    setLayoutDirection(Qt::RightToLeft);
    appBar_ = new AppBarSearch([this]() { launch(this, cubit_->onAscendingTap()); },
                               [this](const QString& text) { cubit_->onTextSearchChange(text); },
                               [this]() { launch(this, cubit_->onDescendingTap()); }, this);

    auto* body = new QWidget(this);
    stack_ = new QStackedLayout(body);
    loading_ = new LoadingView(body);
    scroll_ = newListScrollArea(body);
    scroll_->setObjectName(QStringLiteral("articlesList"));
    // An empty widget fills the scroll area until the first loaded state brings a column of cards.
    scroll_->setWidget(new QWidget);
    stack_->addWidget(loading_);
    stack_->addWidget(scroll_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(appBar_);
    layout->addWidget(body, 1);

    pull_ = new PullToRefresh(scroll_, this);
    connect(pull_, &PullToRefresh::refreshRequested, this, [this]() { cubit_->onRefresh(); });
    // The cubit sends this after the loaded state of a search, so it overrides the old scroll
    // position that rebuild() has just put back.
    connect(cubit_, &ListArticlesCubit::scrollToTopRequested, this,
            [this]() { scroll_->verticalScrollBar()->setValue(0); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this]() {
        appBar_->field()->setFocus(Qt::ShortcutFocusReason);
        // Selecting the old text lets the next typed character replace it.
        appBar_->field()->selectAll();
    });

    // Connected before init() is launched, so that its first loading state is not missed. The
    // widgets and pull_ must exist by now, because rebuild() uses them.
    connect(cubit_, &CubitBase::stateChanged, this, &ListArticlesPage::onStateChanged);
    rebuild();
    launch(this, cubit_->init());
}

bool ListArticlesPage::isShowingList() const {
    return stack_->currentWidget() == scroll_;
}

void ListArticlesPage::onStateChanged() {
    const ListArticlesStatus status = cubit_->state().status;
    // A refused link leaves the status at showWarningMessage, so the cards are not rebuilt for it.
    // A failed load emits loaded right after its warning and does come through here.
    if (status == ListArticlesStatus::loading || status == ListArticlesStatus::loaded) {
        rebuild();
    }
    listen();
}

void ListArticlesPage::rebuild() {
    const ListArticlesState& state = cubit_->state();
    if (state.status == ListArticlesStatus::loading) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    // Reached after a failed refresh too, so the pull ends whether or not new articles came.
    // Searches and sorts also pass here.
    pull_->finished();
    auto* column = new QWidget;
    auto* cards = new QVBoxLayout(column);
    cards->setContentsMargins(16, 8, 16, 16);
    cards->setSpacing(12);
    NetworkImageCache& images = images_;
    for (int i = 0; i < state.articles.size(); ++i) {
        const Article& article = state.articles[i];
        // The article is captured by value: the reference points into the cubit's state, which
        // later states replace while the card can still be tapped.
        auto* item = new ArticleItemWidget(
            article, images, [this, article]() { cubit_->onDownloadBookTap(article); });
        item->setObjectName(QStringLiteral("BookItemWidget %1").arg(i));
        cards->addWidget(item);
    }
    // The stretch takes up the spare height, so a few cards stay together at the top.
    cards->addStretch();
    // Read before setWidget(), which resets the scroll bar to 0. Putting it back is limited to the
    // new range: a position of 900 with a new maximum of 400 becomes 400.
    const int position = scroll_->verticalScrollBar()->value();
    scroll_->setWidget(column);  // deletes the previous column
    stack_->setCurrentWidget(scroll_);
    scroll_->verticalScrollBar()->setValue(position);
}

void ListArticlesPage::listen() {
    const ListArticlesState& state = cubit_->state();
    if (state.status == ListArticlesStatus::showWarningMessage) {
        showToastWarning(this, state.warningMessage);
    } else if (state.status == ListArticlesStatus::linkNotOpened) {
        offerToCopy(state.unopenedAddress);
    }
}

void ListArticlesPage::offerToCopy(const QString& address) {
    // The address is captured by value because the callback may run after the state has moved on.
    // Nothing reaches the clipboard before that callback runs.
    askThen(this, ListArticlesCubit::kNoBrowser, [this, address] {
        QGuiApplication::clipboard()->setText(address);
        showToastSuccess(this, ListArticlesCubit::kAddressCopied);
    });
}
