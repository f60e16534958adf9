#include "categories_page_test.h"
#include "support/download_support.h"
#include "support/ui_test_main.h"

int main(int argc, char** argv) {
    return runUiTests<CategoriesPageTest>(argc, argv, &downloadHarness);
}
