#include "page/search_dictionaries_page/search_dictionaries_page.h"

#include "core/coro.h"
#include "page/search_dictionaries_page/search_dictionaries_cubit.h"

SearchDictionariesPage::SearchDictionariesPage(QWidget* parent)
    : WordListPageBase(parent), cubit_(new SearchDictionariesCubit(this)) {
    setAccessibleName(QStringLiteral("جستجو"));
    setObjectName(QStringLiteral("SearchDictionariesPage"));
    bind(*cubit_);
    connect(cubit_, &CubitBase::stateChanged, this, &SearchDictionariesPage::onStateChanged);
    rebuild();
    launch(this, cubit_->init());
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
    if (state.status == SearchDictionariesStatus::navigate_to_edit_word_page &&
        state.selectedDictionary) {
        launch(this, openEditPage(*state.selectedDictionary));
    }
}
