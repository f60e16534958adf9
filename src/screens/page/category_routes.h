#pragma once

#include "model/category.h"

// Opens a tapped category, from the menu or from a sub-category screen: its
// sub-categories when it has children, otherwise its word list.
void openCategory(const Category& category);
