#include "page/search_dictionaries_page/search_dictionaries_page.h"

#include <QCoreApplication>

#include "core/coro.h"
#include "core/heap.h"
#include "core/off_thread.h"
#include "page/search_dictionaries_page/search_dictionaries_cubit.h"
#include "widget/app_bars/app_bars.h"
#include "widget/text_fields/search_field.h"

SearchDictionariesPage::SearchDictionariesPage(QWidget* parent)
    : WordListPageBase(parent), cubit_(new SearchDictionariesCubit(this)) {
    setAccessibleName(QStringLiteral("جستجو"));
    setObjectName(QStringLiteral("SearchDictionariesPage"));
    bind(*cubit_);
    connect(cubit_, &CubitBase::stateChanged, this, &SearchDictionariesPage::onStateChanged);
    rebuild();
    launch(this, cubit_->init());
}

SearchDictionariesPage::~SearchDictionariesPage() {
    // Loading joined and indexed every word on a worker, whose heap keeps what that freed for
    // later use (tens of megabytes for 200,000 words). The search keeps what its next opening
    // needs, so the rest goes back to the system, on a thread of its own: over a large heap
    // that takes a few milliseconds.
    launch(QCoreApplication::instance(), OffThread::run<bool>([] {
               Heap::giveBackFreed();
               return true;
           }));
}

void SearchDictionariesPage::showEvent(QShowEvent* event) {
    WordListPageBase::showEvent(event);
    // Searching is why the screen was opened, by the keyboard or the mouse. Only the first
    // time: coming back from a word leaves the page itself with the keyboard.
    if (!shownOnce_) {
        shownOnce_ = true;
        appBar()->field()->setFocus(Qt::OtherFocusReason);
    }
}

void SearchDictionariesPage::onStateChanged() {
    const SearchDictionariesStatus status = cubit_->state().status;
    if (status == SearchDictionariesStatus::loading || status == SearchDictionariesStatus::loaded) {
        rebuild();
    }
    listen();
}

void SearchDictionariesPage::rebuild() {
    showBody(cubit_->state().status == SearchDictionariesStatus::loading);
}

void SearchDictionariesPage::listen() {
    const SearchDictionariesState& state = cubit_->state();
    // The selected word is optional, so it is checked along with the status before it is
    // dereferenced.
    if (state.status == SearchDictionariesStatus::navigate_to_edit_word_page &&
        state.selectedDictionary) {
        launch(this, openEditPage(*state.selectedDictionary));
    }
}
