#include "page/common/word_list_page_base.h"

#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/coro.h"
#include "page/common/word_list_actions.h"
#include "page/common/words_list_body.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/edit_dictionary_page/edit_dictionary_result.h"
#include "shell/navigator.h"
#include "widget/app_bars/app_bars.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/text_fields/search_field.h"

WordListPageBase::WordListPageBase(QWidget* parent) : GradientPage(parent) {
    setLayoutDirection(Qt::RightToLeft);
    // The callbacks read `actions_` and `body_` when they run, so both must be set before the bar
    // is first used.
    appBar_ = new AppBarSearch([this]() { launch(this, actions_->onAscendingTap()); },
                               [this](const QString& text) {
                                   actions_->onTextSearchChange(text);
                                   body_->scrollToTop();
                               },
                               [this]() { launch(this, actions_->onDescendingTap()); }, this);
    body_ = new WordsListBody(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(appBar_);
    layout->addWidget(body_, 1);

    connect(body_, &WordsListBody::wordTapped, this, [this](int row) {
        // The model's own record: a row of a section is found as well as one of the list.
        const Dictionary* word = body_->model()->wordAtRow(row);
        if (!away_ && word) {
            actions_->onDictionaryItemTap(*word);
        }
    });
    connect(body_, &WordsListBody::refreshRequested, this,
            [this]() { launch(this, actions_->onRefresh()); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this]() {
        appBar_->field()->setFocus(Qt::ShortcutFocusReason);
        appBar_->field()->selectAll();
    });
}

void WordListPageBase::showBody(bool loading) {
    const QString& searchText = actions_->searchText();
    // Equal text is left alone, since setText() would move the cursor to the end while the user
    // types.
    if (appBar_->field()->text() != searchText) {
        // Set by the state holder (a refresh), not typed: no new search.
        const QSignalBlocker quiet(appBar_->field());
        appBar_->field()->setText(searchText);
    }
    if (loading) {
        body_->showLoading();
        return;
    }
    body_->showWords(actions_->shownWords(), actions_->shownSections());
}

QCoro::Task<void> WordListPageBase::openEditPage(Dictionary word) {
    Navigator* navigator = Navigator::instance();
    if (!navigator || away_) {
        co_return;
    }
    const LoadTicket ticket(this);
    away_ = true;
    auto pushed = navigator->pushForResult(new EditDictionaryPage(word));
    const QVariant result = co_await std::move(pushed);
    if (ticket.stale()) {
        co_return;
    }
    away_ = false;
    takeFocusAway();
    if (!result.canConvert<EditDictionaryResult>()) {
        co_return;
    }
    const auto reported = result.value<EditDictionaryResult>();
    if (reported.kind == EditDictionaryResult::Kind::edited) {
        actions_->onPopItemEdited(reported.word);
    } else {
        actions_->onPopItemRemoved(reported.word);
    }
}

void WordListPageBase::takeFocusAway() {
    // The page itself holds the keyboard: no field or list has it, and the
    // page's keys (Escape, F5, Ctrl+F) still work.
    setFocus(Qt::OtherFocusReason);
}
