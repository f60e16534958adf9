/*
 * Connects the word list view with its cubit. Searching, sorting, tapping and refreshing are
 * forwarded to the cubit, and its answer comes back through onStateChanged(), which redraws the
 * list or opens the edit page.
 */
#include "page/search_dictionaries_page/search_dictionaries_page.h"

#include "page/search_dictionaries_page/search_dictionaries_cubit.h"

SearchDictionariesPage::SearchDictionariesPage(QWidget* parent)
    : WordListPageBase(parent), cubit_(new SearchDictionariesCubit(this)) {
    setObjectName(QStringLiteral("SearchDictionariesPage"));
    // Connected before init(), so that the loading state it emits is not missed.
    connect(cubit_, &CubitBase::stateChanged, this, &SearchDictionariesPage::onStateChanged);
    rebuild();
    cubit_->init();
}

void SearchDictionariesPage::onStateChanged() {
    const SearchDictionariesStatus status = cubit_->state().status;
    // Other statuses leave the list as it is, so opening the edit page does not redraw it.
    if (status == SearchDictionariesStatus::loading || status == SearchDictionariesStatus::loaded) {
        rebuild();
    }
    listen();
}

void SearchDictionariesPage::rebuild() {
    const SearchDictionariesState& state = cubit_->state();
    showBody(state.status == SearchDictionariesStatus::loading, state.dictionaries,
             cubit_->searchText());
}

void SearchDictionariesPage::listen() {
    const SearchDictionariesState& state = cubit_->state();
    // The word is optional in the state and is dereferenced below, so the status alone is not
    // enough.
    if (state.status == SearchDictionariesStatus::navigate_to_edit_word_page &&
        state.selectedDictionary) {
        openEditPage(*state.selectedDictionary);
    }
}

void SearchDictionariesPage::searchTextChanged(const QString& text) {
    cubit_->onTextSearchChange(text);
}

void SearchDictionariesPage::ascendingTapped() {
    cubit_->onAscendingTap();
}

void SearchDictionariesPage::descendingTapped() {
    cubit_->onDescendingTap();
}

void SearchDictionariesPage::wordTapped(const Dictionary& word) {
    cubit_->onDictionaryItemTap(word);
}

void SearchDictionariesPage::refreshRequested() {
    cubit_->onRefresh();
}

void SearchDictionariesPage::wordEdited(const Dictionary& word) {
    cubit_->onPopItemEdited(word);
}

void SearchDictionariesPage::wordRemoved(const Dictionary& word) {
    cubit_->onPopItemRemoved(word);
}

// The reference leads into the cubit's state; do not hold it across a state change.
const DisplayedWords& SearchDictionariesPage::shownWords() const {
    return cubit_->state().dictionaries;
}
