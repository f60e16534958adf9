/*
 * Runs both splash test classes in one program, on the harness that accountHarness returns.
 */
#include "splash_pictures_test.h"
#include "splash_session_test.h"
#include "support/account_support.h"
#include "support/ui_test_main.h"

int main(int argc, char** argv) {
    return runUiTests<SplashPicturesTest, SplashSessionTest>(argc, argv, &accountHarness);
}
