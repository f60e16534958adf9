/*
 * Builds the page by passing the parent widget to Page.
 */
#include "page/edit_dictionary_page/edit_dictionary_page.h"

EditDictionaryPage::EditDictionaryPage(Dictionary word, QWidget* parent) : Page(parent) {
    Q_UNUSED(word);
}
