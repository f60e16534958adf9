/*
 * Runs the word list and filter tests as one program.
 */
#include "support/ui_test_main.h"
#include "words_list_test.h"

int main(int argc, char** argv) {
    return runUiTests<WordsListTest>(argc, argv);
}
