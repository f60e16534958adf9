/*
 * Runs LookupTest and LookupControllerTest through runUiTests and returns its result.
 */
#include "lookup_controller_test.h"
#include "lookup_test.h"
#include "support/ui_test_main.h"

int main(int argc, char** argv) {
    return runUiTests<LookupTest, LookupControllerTest>(argc, argv);
}
