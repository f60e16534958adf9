#pragma once

#include <QList>

#include "model/category.h"
#include "model/dictionary.h"

// One entry of the download queue: a category's downloaded words, waiting to be saved.
// In memory only.
struct IsolateModel {
    Category category;               // the category whose words were downloaded
    QList<Dictionary> dictionaries;  // the downloaded words
    int index = 0;                   // the category's position in the download page's list
};
