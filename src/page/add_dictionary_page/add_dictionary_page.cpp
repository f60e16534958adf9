/*
 * Builds the page by passing the parent widget to Page.
 */
#include "page/add_dictionary_page/add_dictionary_page.h"

AddDictionaryPage::AddDictionaryPage(Category category, QWidget* parent) : Page(parent) {
    Q_UNUSED(category);
}
