/*
 * Runs SubCategoriesTest with the harness that downloadHarness supplies.
 */
#include "sub_categories_test.h"
#include "support/download_support.h"
#include "support/ui_test_main.h"

int main(int argc, char** argv) {
    return runUiTests<SubCategoriesTest>(argc, argv, &downloadHarness);
}
