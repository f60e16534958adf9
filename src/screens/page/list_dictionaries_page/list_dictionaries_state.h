/*
 * Names the word list's statuses: two for its content, two requesting navigation.
 */
#pragma once

#include "page/common/word_list_state.h"

enum class ListDictionariesStatus {
    loading,
    loaded,
    navigate_to_add_word_page,
    navigate_to_edit_word_page,
};

using ListDictionariesState = WordListState<ListDictionariesStatus>;
