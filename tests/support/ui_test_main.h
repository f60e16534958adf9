#pragma once
// The main of every UI test program:
//
//     int main(int argc, char** argv) { return runUiTests<FirstTest, SecondTest>(argc, argv); }
//
// Test classes that share one development service name the harness holding it; the service
// starts before the first class and the harness ends its case after the last.

#include <QApplication>
#include <QStringList>
#include <QtGlobal>

#include "core/regexp_threads.h"
#include "support/ui_actions.h"
#include "support/ui_harness.h"

template <typename Test>
int runOneUiTestClass(const QStringList& args) {
    Test test;
    return runTestClass(test, args);
}

template <typename... Tests>
int runUiTests(int argc, char** argv, UiHarness& (*sharedHarness)() = nullptr) {
    RegexpThreads::makeThreadEndsSafe();
    QApplication app(argc, argv);
    UiHarness* harness = sharedHarness ? &sharedHarness() : nullptr;
    if (harness && !harness->startService()) {
        qCritical("development service: %s", qPrintable(harness->errorString()));
        return 1;
    }
    const QStringList args = app.arguments();
    int failed = 0;
    ((failed += runOneUiTestClass<Tests>(args)), ...);
    if (harness) {
        harness->endCase();
    }
    return failed == 0 ? 0 : 1;
}
