/*
 * Shows one of two mark lists with the same widgets, the kind choosing the store behind the cubit,
 * the texts and whether there is a button to clear the list. User actions launch coroutines of the
 * cubit, and their outcome comes back as state changes. onStateChanged() then redraws for loading
 * and loaded, and listen() acts on the passing statuses: opening the edit page or showing a toast.
 */
#include "page/marked_words_page/marked_words_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/coro.h"
#include "core/service_locator.h"
#include "database/word_mark_database.h"
#include "page/common/words_list_body.h"
#include "page/marked_words_page/marked_words_cubit.h"
#include "shell/theme.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/focus_mark.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/text_fields/search_field.h"
#include "widget/toasts/toasts.h"

namespace {

const QString kRemoveEntry = QStringLiteral("حذف از فهرست");
const QString kClearAll = QStringLiteral("پاک کردن همه");
const QString kClearQuestion = QStringLiteral("همه کلمات اخیر از این فهرست پاک شوند؟");
const QString kGoneMessage = QStringLiteral(
    "این کلمه دیگر در دسته‌اش نیست. می‌توانید آن را از "
    "فهرست "
    "حذف "
    "کنید.");

}  // namespace

// The two stores have different types, so one branch is cast to the shared base; the conditional
// then yields a reference to WordMarkDatabase for either kind.
MarkedWordsPage::MarkedWordsPage(Kind kind, QWidget* parent)
    : WordListPageBase(parent),
      cubit_(new MarkedWordsCubit(kind == Kind::recent
                                      ? static_cast<WordMarkDatabase&>(sl<RecentWordsDatabase>())
                                      : sl<MarkedWordsDatabase>(),
                                  this)) {
    const bool recent = kind == Kind::recent;
    setObjectName(recent ? QStringLiteral("RecentWordsPage") : QStringLiteral("MarkedWordsPage"));
    setAccessibleName(recent ? kRecentTitle : kMarkedTitle);
    bind(*cubit_);

    // Under the search bar: the list's title, and for the recent words the button that
    // empties the list.
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 0, 20, 0);
    title_ = new QLabel(recent ? kRecentTitle : kMarkedTitle, header);
    title_->setObjectName(QStringLiteral("marksTitle"));
    title_->setFont(Theme::font(Theme::kIranSans, 16, QFont::Bold));
    title_->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(title_);
    row->addStretch();
    // Only the recent list gets this button. For marked words clear_ stays null, which is why
    // rebuild() tests it.
    if (recent) {
        clear_ = new QPushButton(kClearAll, header);
        clear_->setObjectName(QStringLiteral("clearMarksButton"));
        clear_->setAccessibleName(kClearAll);
        clear_->setCursor(Qt::PointingHandCursor);
        clear_->setFocusPolicy(Qt::StrongFocus);
        clear_->setFont(Theme::font(Theme::kIranSans, 13, QFont::Bold));
        clear_->setStyleSheet(QStringLiteral(
            "QPushButton { color: white; background: rgba(255, 255, 255, 50); border: none;"
            " border-radius: 14px; padding: 4px 14px; }"
            "QPushButton:hover { background: rgba(255, 255, 255, 80); }"
            "QPushButton:disabled { color: rgba(255, 255, 255, 110); }"));
        FocusMark::attach(clear_, Qt::white, FocusMark::Shape::Rounded);
        connect(clear_, &QPushButton::clicked, this, &MarkedWordsPage::askToClear);
        row->addWidget(clear_);
        // Newest first is this list's order.
        appBar()->sortButton()->hide();
        // Tab reads the screen as it stands: the search field, this button, then the list.
        QWidget::setTabOrder(appBar()->field(), clear_);
        QWidget::setTabOrder(clear_, body()->list());
    }
    empty_ = new QLabel(
        recent
            ? QStringLiteral("هنوز کلمه‌ای باز نکرده‌اید.")
            : QStringLiteral(
                  "هنوز کلمه‌ای نشان نکرده‌اید. ستاره صفحه هر "
                  "کلمه (Ctrl+D) آن را اینجا می‌آورد."),
        this);
    empty_->setObjectName(QStringLiteral("marksEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    empty_->setFont(Theme::font(Theme::kIranSans, 14));
    empty_->setStyleSheet(QStringLiteral("color: white;"));
    empty_->hide();
    // Index 1 puts the header right after the layout's first item. The empty text goes last with a
    // stretch of 1, so it fills the room left when rebuild() hides the body.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) {
        column->insertWidget(1, header);
        column->addWidget(empty_, 1);
    }

    // The position handed to noteAt() is one of the full list, not a row on screen, so a note
    // stays with its word when the list is filtered.
    body()->model()->setNoteOf(
        [cubit = cubit_](qsizetype position) { return cubit->noteAt(position); });
    body()->allowRowRemoval(kRemoveEntry);
    // A request that arrives while another screen is in front is dropped, not kept for later. The
    // row is the one on screen; removeShown() translates it.
    connect(body(), &WordsListBody::removeRequested, this, [this](int row) {
        if (!isAwayOnAnotherScreen()) {
            launch(this, cubit_->removeShown(row));
        }
    });
    // Connected before init() is launched, because init() starts by emitting loading. The direct
    // rebuild() call sets up the widgets from the cubit's initial state.
    connect(cubit_, &CubitBase::stateChanged, this, &MarkedWordsPage::onStateChanged);
    rebuild();
    launch(this, cubit_->init());
}

// word_gone, failed and the edit status leave the list as it stands, so a tap or a failed change
// does not rebuild it; they only reach listen().
void MarkedWordsPage::onStateChanged() {
    const MarkedWordsStatus status = cubit_->state().status;
    if (status == MarkedWordsStatus::loading || status == MarkedWordsStatus::loaded) {
        rebuild();
    }
    listen();
}

// Emptiness is judged by the full list, not by the rows left after a search: with 12 marks and a
// search that matches none, the body stays and the empty text stays hidden. While loading, the
// list does not count as empty.
void MarkedWordsPage::rebuild() {
    const bool loading = cubit_->state().status == MarkedWordsStatus::loading;
    showBody(loading);
    const bool none = !loading && cubit_->fullList().size() == 0;
    empty_->setVisible(none);
    body()->setVisible(!none);
    if (clear_) {
        clear_->setEnabled(!none);
    }
}

void MarkedWordsPage::listen() {
    const MarkedWordsState& state = cubit_->state();
    // No default branch, so a compiler that checks enum switches can point out a status added
    // later and not handled here.
    switch (state.status) {
        case MarkedWordsStatus::navigate_to_edit_word_page:
            if (state.selectedDictionary) {
                launch(this, openEditPage(*state.selectedDictionary));
            }
            break;
        case MarkedWordsStatus::word_gone:
            showToastWarning(this, kGoneMessage);
            break;
        case MarkedWordsStatus::failed:
            showToastWarning(this, cubit_->failure());
            break;
        case MarkedWordsStatus::loading:
        case MarkedWordsStatus::loaded:
            break;
    }
}

void MarkedWordsPage::askToClear() {
    if (isAwayOnAnotherScreen()) {
        return;
    }
    // Clearing is launched only from the callback, so asking the question changes nothing by
    // itself. The question speaks of recent words, which fits because only that list has the
    // button.
    askThen(this, kClearQuestion, [this] { launch(this, cubit_->clearAll()); });
}
