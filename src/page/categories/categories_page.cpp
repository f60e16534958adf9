/*
 * Hands construction and back requests on to the Page base class.
 */
#include "page/categories/categories_page.h"

CategoriesPage::CategoriesPage(QWidget* parent) : Page(parent) {}

CategoriesPage::~CategoriesPage() = default;

void CategoriesPage::onBackRequested() {
    Page::onBackRequested();
}
