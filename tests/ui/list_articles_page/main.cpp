/*
 * Runs the articles screen's tests as a program of their own.
 */
#include "articles_test.h"
#include "support/ui_test_main.h"

int main(int argc, char** argv) {
    return runUiTests<ArticlesTest>(argc, argv);
}
