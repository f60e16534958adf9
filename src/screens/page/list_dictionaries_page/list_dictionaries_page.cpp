/*
 * Shows the words of one category with a floating add button over them. The button's pulse goes to
 * the cubit, which answers with a navigation status, and listen() turns that status into a pushed
 * screen. The away flag spans the whole time the add screen is open, so a second one cannot be
 * pushed meanwhile. The first loaded state also starts the guide, unless it has been watched.
 */
#include "page/list_dictionaries_page/list_dictionaries_page.h"

#include <QPointer>
#include <QTimer>

#include "core/coro.h"
#include "core/service_locator.h"
#include "page/add_dictionary_page/add_dictionary_page.h"
#include "page/list_dictionaries_page/add_word_button.h"
#include "page/list_dictionaries_page/list_dictionaries_cubit.h"
#include "shell/navigator.h"
#include "utils/tips_utils.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/video_target_guide/tour_overlay.h"
#include "widget/video_target_guide/video_target_guide.h"

namespace {
constexpr int kGuideWaitMs = 1000;
constexpr int kButtonMargin = 16;
}  // namespace

ListDictionariesPage::ListDictionariesPage(Category category, QWidget* parent)
    : WordListPageBase(parent),
      cubit_(new ListDictionariesCubit(this)),
      addButton_(new AddWordButton(this)),
      tips_(sl<TipsUtils>()) {
    setAccessibleName(category.title.value_or(QString()));
    setObjectName(QStringLiteral("ListDictionariesPage"));
    bind(*cubit_);
    connect(addButton_, &AddWordButton::pulseFinished, this, [this]() {
        // The pulse takes 200 ms in all, time enough for another screen to have opened since the
        // tap.
        if (!isAwayOnAnotherScreen()) {
            cubit_->buttonAddOnPress();
        }
    });
    // Connected before init() is launched, so that the loading state it emits reaches the page.
    connect(cubit_, &CubitBase::stateChanged, this, &ListDictionariesPage::onStateChanged);
    rebuild();
    launch(this, cubit_->init(category));
}

void ListDictionariesPage::resizeEvent(QResizeEvent* event) {
    // The base class lays out its part first; the button is then placed and raised above its
    // siblings. With a page 800 high and a button 75 high, its top is at 800 - 75 - 16 = 709.
    WordListPageBase::resizeEvent(event);
    // The floating button sits at the trailing bottom corner (the left, right to left).
    addButton_->move(kButtonMargin, height() - addButton_->height() - kButtonMargin);
    addButton_->raise();
}

void ListDictionariesPage::onStateChanged() {
    const ListDictionariesStatus status = cubit_->state().status;
    // Navigation statuses skip the rebuild, so the list stays as it is under the screen being
    // opened.
    if (status == ListDictionariesStatus::loading || status == ListDictionariesStatus::loaded) {
        rebuild();
    }
    listen();
}

void ListDictionariesPage::rebuild() {
    showBody(cubit_->state().status == ListDictionariesStatus::loading);
}

void ListDictionariesPage::listen() {
    const ListDictionariesState& state = cubit_->state();
    switch (state.status) {
        case ListDictionariesStatus::loaded:
            // Loaded comes again after later loads, so the flag keeps the guide to the first one.
            if (!firstLoadDone_) {
                firstLoadDone_ = true;
                showGuide();
            }
            break;
        case ListDictionariesStatus::navigate_to_edit_word_page:
            if (state.selectedDictionary) {
                launch(this, openEditPage(*state.selectedDictionary));
            }
            break;
        case ListDictionariesStatus::navigate_to_add_word_page:
            launch(this, openAddPage());
            break;
        case ListDictionariesStatus::loading:
            break;
    }
}

QCoro::Task<void> ListDictionariesPage::openAddPage() {
    Navigator* navigator = Navigator::instance();
    // Checked again here, before the flag is set and a page is created, so that an early return
    // leaves nothing to undo.
    if (!navigator || isAwayOnAnotherScreen()) {
        co_return;
    }
    // The wait lasts as long as the add screen is open. The ticket is checked before any member is
    // used again, as this page may be gone by then.
    const LoadTicket ticket(this);
    takeFocusAway();
    setAwayOnAnotherScreen(true);
    auto pushed = navigator->pushForResult(new AddDictionaryPage(cubit_->category()));
    const QVariant result = co_await std::move(pushed);
    if (ticket.stale()) {
        co_return;
    }
    setAwayOnAnotherScreen(false);
    takeFocusAway();
    // Words are read again only when the add screen reports an added one; any other result leaves
    // the list untouched.
    if (result.toString() == AddDictionaryPage::kAdded) {
        launch(this, cubit_->init(cubit_->category()));
    }
}

void ListDictionariesPage::showGuide() {
    if (tips_.isWatchedDictionariesListTip()) {
        return;
    }
    QPointer<ListDictionariesPage> self(this);
    // The wait of 1000 ms begins at the first loaded state. The page is the timer's context
    // object, so the call is dropped with it.
    QTimer::singleShot(kGuideWaitMs, this, [self]() {
        if (!self) {
            return;
        }
        // The callback holds a reference to the tips service and not to the page, so it can run
        // after the page is gone. Unless it reports true, the tip stays unwatched and the guide is
        // offered at a later opening.
        VideoTargetGuide::instance().showTutorialDictionariesList(
            self, self->addButton_, self->appBar()->sortButton(), [&tips = self->tips_](bool seen) {
                if (seen) {
                    tips.watchedDictionariesListTip();
                }
            });
    });
}
