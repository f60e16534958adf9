/*
 * Chooses the screen for a category and pushes it on the navigator; without a navigator nothing is
 * created.
 */
#include "page/category_routes.h"

#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/sub_categories_page/sub_categories_page.h"
#include "shell/navigator.h"

void openCategory(const Category& category) {
    Navigator* navigator = Navigator::instance();
    if (!navigator) {
        return;
    }
    // An unset hasChild counts as no children.
    if (category.hasChild.value_or(false)) {
        navigator->push(new SubCategoriesPage(category));
    } else {
        navigator->push(new ListDictionariesPage(category));
    }
}
