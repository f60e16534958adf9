/*
 * Keeps the category it is given and hands the parent to Page.
 */
#include "page/sub_categories_page/sub_categories_page.h"

SubCategoriesPage::SubCategoriesPage(Category category, QWidget* parent)
    : Page(parent), category_(std::move(category)) {}

SubCategoriesPage::~SubCategoriesPage() = default;
