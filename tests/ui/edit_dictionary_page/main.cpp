#include "edit_word_test.h"
#include "large_font_test.h"
#include "support/ui_test_main.h"
#include "support/word_edit_support.h"

// The edit screen's tests share one development service.
int main(int argc, char** argv) {
    return runUiTests<EditWordTest, LargeFontTest>(argc, argv, &wordHarness);
}
