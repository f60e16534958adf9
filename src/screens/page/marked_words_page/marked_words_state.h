#pragma once

#include "page/common/word_list_state.h"

enum class MarkedWordsStatus {
    loading,
    loaded,
    navigate_to_edit_word_page,
    word_gone,  // a word no longer in its category was tapped
    failed,     // the marks could not be read or changed (message: MarkedWordsCubit::failure)
};

using MarkedWordsState = WordListState<MarkedWordsStatus>;
