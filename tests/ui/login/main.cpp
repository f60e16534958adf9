#include "account_support.h"
#include "login_test.h"
#include "profile_test.h"
#include "splash_session_test.h"
#include "support/ui_test_main.h"

// The account screens share one development service; each test class runs in turn.
int main(int argc, char** argv) {
    return runUiTests<SplashSessionTest, LoginTest, ProfileTest>(argc, argv, &accountHarness);
}
