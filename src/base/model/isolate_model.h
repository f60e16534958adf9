#pragma once

#include <QList>

#include "model/category.h"
#include "model/dictionary.h"

// One entry of the download queue: a category's downloaded words, waiting to be saved.
// In memory only.
struct IsolateModel {
    Category category;               // the category whose words were downloaded
    QList<Dictionary> dictionaries;  // the downloaded words
    // -1 in every entry: the download job is shared by the screens and reports a category by
    // its id, because the download page's list may be replaced while fetches run.
    int index = -1;
};
