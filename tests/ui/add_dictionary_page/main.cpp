/*
 * Runs the AddWordTest slots through runUiTests, passing the address of wordHarness.
 */
#include "add_word_test.h"
#include "support/ui_test_main.h"
#include "support/word_edit_support.h"

int main(int argc, char** argv) {
    return runUiTests<AddWordTest>(argc, argv, &wordHarness);
}
