/*
 * Runs the service connection tests through the shared UI test runner.
 */
#include "service_connection_test.h"
#include "support/ui_test_main.h"

int main(int argc, char** argv) {
    return runUiTests<ServiceConnectionTest>(argc, argv);
}
