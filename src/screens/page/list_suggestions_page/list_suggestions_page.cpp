/*
 * Builds a scrolling column of suggestion cards with a floating send-all button over it, and keeps
 * both in step with the cubit. Gestures such as searching, sorting, pulling and reaching the end
 * become cubit calls; the resulting state changes come back through onStateChanged(), which
 * rebuilds the column for list states and then shows a toast or a question. showRealList_ chooses
 * between the sample card with its tour and the user's own list, and must be true before the list
 * is requested. rebuilding_ mutes the scroll handler while the column is swapped.
 */
#include "page/list_suggestions_page/list_suggestions_page.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/coro.h"
#include "core/service_locator.h"
#include "page/dictionary_detail_page/dictionary_detail_page.h"
#include "page/list_suggestions_page/list_suggestions_cubit.h"
#include "page/list_suggestions_page/send_all_button.h"
#include "shell/navigator.h"
#include "utils/tips_utils.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/custom_button.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/focus_mark.h"
#include "widget/list_item/suggestion_item_widget.h"
#include "widget/list_scroll_area.h"
#include "widget/loading_view.h"
#include "widget/pull_to_refresh.h"
#include "widget/toasts/toasts.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"

namespace {
// Milliseconds between building the sample card and looking up the widgets that the tour points
// at.
constexpr int kGuideWaitMs = 1000;
constexpr int kButtonMargin = 16;
const QString kSendAllQuestion = QStringLiteral("آیا از ارسال همه پیشنهادات خود اطمینان دارید؟");

// The card the tour points at while the real list waits.
DictionarySuggestion sampleSuggestion() {
    return DictionarySuggestion(suggestionActionType[SuggestionActionKey::edit],
                                QStringLiteral("نام کلمه"), QStringLiteral("ارسال نشده"),
                                std::nullopt, 1);
}
}  // namespace

// The order matters: pull_ must exist before rebuild() can end a refresh, and the state signal
// must be connected before showGuide(), which may request the list at once.
ListSuggestionsPage::ListSuggestionsPage(QWidget* parent)
    : GradientPage(parent),
      cubit_(new ListSuggestionsCubit(this)),
      scroll_(newListScrollArea(this)),
      sendAll_(new SendAllButton(this)),
      tips_(sl<TipsUtils>()) {
    setAccessibleName(QStringLiteral("ارسال تغییرات"));
    setObjectName(QStringLiteral("ListSuggestionsPage"));
    setLayoutDirection(Qt::RightToLeft);
    appBar_ = new AppBarSearch([this]() { launch(this, cubit_->onAscendingTap()); },
                               [this](const QString& text) {
                                   cubit_->onTextSearchChange(text);
                                   // The old scroll position belongs to the previous results, so a
                                   // new search text starts at the top.
                                   scroll_->verticalScrollBar()->setValue(0);
                               },
                               [this]() { launch(this, cubit_->onDescendingTap()); }, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(appBar_);
    layout->addWidget(scroll_, 1);
    // The floating button is made first, but comes last in reading order.
    setTabOrder(appBar_->sortButton(), sendAll_);
    pull_ = new PullToRefresh(scroll_, this);
    // During the tour there is nothing to refresh, so the pull ends at once. Otherwise it goes on
    // until rebuild() sees the loaded status.
    connect(pull_, &PullToRefresh::refreshRequested, this, [this]() {
        if (showRealList_) {
            launch(this, cubit_->onRefresh());
        } else {
            pull_->finished();
        }
    });
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ListSuggestionsPage::onScrolled);
    // The tour points at this button too, so its taps do nothing until the real list is in use.
    connect(sendAll_, &QAbstractButton::clicked, this, [this]() {
        if (showRealList_) {
            cubit_->onSendAllTap();
        }
    });
    connect(cubit_, &CubitBase::stateChanged, this, &ListSuggestionsPage::onStateChanged);
    rebuild();
    showGuide();
}

// The button is not in the layout and has to be placed by hand at each new size. In a page 800
// high its top lands at 800 - 64 - 16 = 720.
void ListSuggestionsPage::resizeEvent(QResizeEvent* event) {
    GradientPage::resizeEvent(event);
    // The floating button sits at the trailing bottom corner (the left, right to left).
    sendAll_->move(kButtonMargin, height() - sendAll_->height() - kButtonMargin);
    // Keeps the button above the scroll area, its sibling, which covers the same corner.
    sendAll_->raise();
}

// Looks only at direct children of the current column, so loading views are left out. The pointers
// last until the next rebuild(), which deletes the column with its cards.
QList<SuggestionItemWidget*> ListSuggestionsPage::items() const {
    QWidget* column = scroll_->widget();
    return column ? column->findChildren<SuggestionItemWidget*>(Qt::FindDirectChildrenOnly)
                  : QList<SuggestionItemWidget*>();
}

// Message and dialog states leave the column alone, so a toast does not recreate the cards.
// listen() runs for every state, after a possible rebuild.
void ListSuggestionsPage::onStateChanged() {
    switch (cubit_->state().status) {
        case ListSuggestionsStatus::loading:
        case ListSuggestionsStatus::loadingMore:
        case ListSuggestionsStatus::loaded:
            rebuild();
            break;
        default:
            break;
    }
    listen();
}

// Makes a complete new column from the current state instead of patching the old one. It holds a
// loading view, the sample card, or the real cards, depending on showRealList_ and the status.
void ListSuggestionsPage::rebuild() {
    const ListSuggestionsState& state = cubit_->state();
    auto* column = new QWidget;
    auto* cards = new QVBoxLayout(column);
    // The bottom margin is 64 + 2 * 16 = 96, so the last card can be scrolled clear of the
    // floating button.
    cards->setContentsMargins(16, 8, 16, SendAllButton::kSize + 2 * kButtonMargin);
    cards->setSpacing(12);
    if (showRealList_ && state.status == ListSuggestionsStatus::loading) {
        cards->addWidget(new LoadingView, 1);
    } else if (!showRealList_) {
        // The sample gets empty handlers, so it has no way to send or delete anything through the
        // cubit.
        auto* sample = new SuggestionItemWidget(sampleSuggestion(), {}, column);
        cards->addWidget(sample);
        cards->addStretch();
    } else {
        // Each handler receives the suggestion as its argument, so one set serves all the cards.
        SuggestionItemWidget::Handlers handlers;
        handlers.onSend = [this](const DictionarySuggestion& s) { cubit_->onSendSuggestionTap(s); };
        handlers.onDelete = [this](const DictionarySuggestion& s) {
            cubit_->onDeleteSuggestionTap(s);
        };
        handlers.onViewProposed = [this](const DictionarySuggestion& s) {
            Dictionary word;
            word.id = s.dictionaryId;
            word.name = s.name;
            word.description = s.description;
            openWord(word);
        };
        // Opens the same dictionary id as the proposed view, but with the original name and
        // description in place of the suggested ones.
        handlers.onViewOriginal = [this](const DictionarySuggestion& s) {
            Dictionary word;
            word.id = s.dictionaryId;
            word.name = s.originalName;
            word.description = s.originalDescription;
            openWord(word);
        };
        for (const DictionarySuggestion& suggestion : state.suggestions) {
            cards->addWidget(new SuggestionItemWidget(suggestion, handlers, column));
        }
        // The cards already loaded stay in place while the next page is fetched; the progress row
        // goes below them.
        if (state.status == ListSuggestionsStatus::loadingMore) {
            auto* more = new LoadingView;
            more->setObjectName(QStringLiteral("loadingMore"));
            more->setFixedHeight(LoadingView::kDiameter + 16);
            cards->addWidget(more);
        }
        cards->addStretch();
        if (state.status == ListSuggestionsStatus::loaded) {
            pull_->finished();
        }
    }
    // Swapping the column moves the scroll bar through its range: that is
    // not the user reaching the end of the list.
    rebuilding_ = true;
    QScrollBar* bar = scroll_->verticalScrollBar();
    // The position is read before the swap and put back once the new column has its size. The
    // scroll bar clamps it when the new list is shorter.
    const int position = bar->value();
    scroll_->setWidget(column);  // deletes the previous column
    column->adjustSize();
    bar->setValue(position);
    rebuilding_ = false;
    // The cards are new widgets after each swap, so the button's place behind them in the focus
    // order has to be set again.
    FocusMark::placeAfterContents(column, sendAll_);
}

// Handles the states that stand for a single event, not for something the column displays.
void ListSuggestionsPage::listen() {
    const ListSuggestionsState& state = cubit_->state();
    switch (state.status) {
        case ListSuggestionsStatus::showWarningMessage:
            showToastWarning(this, state.warningMessage);
            break;
        case ListSuggestionsStatus::showSuccessMessage:
            showToastSuccess(this, state.successMessage);
            break;
        case ListSuggestionsStatus::showSendWarningDialog:
            askSendAll();
            break;
        default:
            break;
    }
}

// Second half of sending all: the button's tap only reaches onSendAllTap(), the cubit answers with
// the dialog status, and sendSuggestions() is handed on here as the action to follow the question.
void ListSuggestionsPage::askSendAll() {
    askThen(this, kSendAllQuestion, [this] { cubit_->sendSuggestions(); });
}

// Asks for the next page only at the very end: with a maximum of 1200, position 1199 does nothing
// and 1200 loads. The test for a maximum above 0 excludes a list that fits the page, where the
// start is also the end.
void ListSuggestionsPage::onScrolled(int position) {
    const QScrollBar* bar = scroll_->verticalScrollBar();
    if (!rebuilding_ && showRealList_ && bar->maximum() > 0 && position == bar->maximum()) {
        launch(this, cubit_->onLoadingMore());
    }
}

// Without a navigator the tap has no effect.
void ListSuggestionsPage::openWord(const Dictionary& word) {
    if (Navigator* navigator = Navigator::instance()) {
        navigator->push(new DictionaryDetailPage(word));
    }
}

// Once the tour has been watched, the list is requested directly. Otherwise the sample card is
// built first, and the list waits for the tour's callback.
void ListSuggestionsPage::showGuide() {
    if (tips_.isWatchedSendSuggestionsTip()) {
        showRealList_ = true;
        launch(this, cubit_->getSuggestions());
        return;
    }
    showRealList_ = false;
    rebuild();
    // The tour's callback may run after the page is gone, so it holds a guarded pointer and checks
    // it before use.
    QPointer<ListSuggestionsPage> self(this);
    QTimer::singleShot(kGuideWaitMs, this, [self]() {
        if (!self) {
            return;
        }
        const QList<SuggestionItemWidget*> cards = self->items();
        // With no card found, the card keys stay unset and only the send-all button is passed to
        // the tour.
        SuggestionItemWidget* sample = cards.isEmpty() ? nullptr : cards.first();
        VideoTargetGuide::SuggestionKeys keys;
        if (sample) {
            keys.actionLine = sample->actionLine();
            keys.statusLine = sample->statusLine();
            keys.sendButton = sample->sendButton();
            keys.deleteButton = sample->deleteButton();
        }
        keys.sendAllButton = self->sendAll_;
        // tips refers to the service itself, not to the page's member, so a watched tour is
        // recorded even when the page no longer exists.
        VideoTargetGuide::instance().showTutorialSendSuggestions(
            self, keys, [self, &tips = self->tips_](bool seen) {
                if (seen) {
                    tips.watchedSendSuggestionsTip();
                }
                // Seen or not, the user's own list comes now; an unseen tour
                // shows on a later visit.
                if (self) {
                    // Set before the request, so that its loading state already replaces the
                    // sample card.
                    self->showRealList_ = true;
                    launch(self.data(), self->cubit_->getSuggestions());
                }
            });
    });
}
