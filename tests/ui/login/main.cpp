/*
 * Runs the sign-in tests with the account harness passed to the runner.
 */
#include "login_test.h"
#include "support/account_support.h"
#include "support/ui_test_main.h"

int main(int argc, char** argv) {
    return runUiTests<LoginTest>(argc, argv, &accountHarness);
}
