/*
 * Loads a category's children into the state and turns a tap into the status that tells the page
 * where to go.
 */
#include "page/sub_categories_page/sub_categories_cubit.h"

#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/category_database.h"

SubCategoriesCubit::SubCategoriesCubit(CategoryDatabase& categories, QObject* parent)
    : Cubit(SubCategoriesState(), parent), categoryDatabase_(categories) {}

SubCategoriesCubit::SubCategoriesCubit(QObject* parent)
    : SubCategoriesCubit(sl<CategoryDatabase>(), parent) {}

void SubCategoriesCubit::onInitState(const Category& category) {
    SubCategoriesState next = state();
    try {
        next.categories = categoryDatabase_.getChildren(category);
    } catch (const StoreError& e) {
        qWarning("sub-categories: %s", qPrintable(e.message()));
        // A failed read still ends as loaded, with an empty list, so the page does not stay in
        // loading.
        next.categories.clear();
    }
    next.status = SubCategoriesStatus::loaded;
    emitState(std::move(next));
}

void SubCategoriesCubit::onCategoryTap(const Category& category) {
    // An unset hasChild counts as no children and leads to the word list. The copy keeps the
    // loaded children.
    emitState(state().copyWith(category.hasChild.value_or(false)
                                   ? SubCategoriesStatus::navigate_to_sub_category_page
                                   : SubCategoriesStatus::navigate_to_list_words_page,
                               category));
}
