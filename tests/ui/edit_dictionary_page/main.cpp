#include "add_word_test.h"
#include "detail_test.h"
#include "edit_word_test.h"
#include "large_font_test.h"
#include "support/ui_test_main.h"
#include "word_edit_support.h"

// The word detail, add and edit screens share one development service.
int main(int argc, char** argv) {
    return runUiTests<DetailTest, AddWordTest, EditWordTest, LargeFontTest>(argc, argv,
                                                                            &wordHarness);
}
