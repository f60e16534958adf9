/*
 * Runs the about-us tests as one program, with no shared harness.
 */
#include "about_us_page_test.h"
#include "support/ui_test_main.h"

int main(int argc, char** argv) {
    return runUiTests<AboutUsPageTest>(argc, argv);
}
