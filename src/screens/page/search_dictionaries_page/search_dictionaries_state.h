/*
 * Names the steps of the word search and fixes WordListState to them.
 */
#pragma once

#include "page/common/word_list_state.h"

enum class SearchDictionariesStatus {
    loading,
    loaded,
    navigate_to_edit_word_page,
};

using SearchDictionariesState = WordListState<SearchDictionariesStatus>;
