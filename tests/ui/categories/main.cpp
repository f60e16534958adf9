#include "categories_page_test.h"
#include "download_support.h"
#include "sub_categories_test.h"
#include "support/ui_test_main.h"

// The download and sub-category screens share one development service.
int main(int argc, char** argv) {
    return runUiTests<CategoriesPageTest, SubCategoriesTest>(argc, argv, &downloadHarness);
}
