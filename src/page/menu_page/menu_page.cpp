/*
 * Passes the parent to Page and adds nothing further.
 */
#include "page/menu_page/menu_page.h"

MenuPage::MenuPage(QWidget* parent) : Page(parent) {}
