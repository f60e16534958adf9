/*
 * Declares the about-us tests, which start one service for the whole class and wrap each test
 * function, and each data row, in a case of its own.
 */
#pragma once

#include <QObject>
#include <QTest>

#include "support/ui_actions.h"
#include "support/ui_harness.h"

class AboutUsPage;

// The about-us screen (service first, kept copy when offline) against the
// development service.
class AboutUsPageTest : public QObject {
    Q_OBJECT
    UiHarness app;

    // Opens the page anew and waits for its answer; null on timeout.
    AboutUsPage* openAboutUs();

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init() { app.beginCase(); }
    void cleanup() { app.endCase(); }

    void aboutUsOnlineThenOfflineShowsTheSameText();
    void aboutUsEmptyAnswerKeepsTheStoredCopy();
    void aboutUsFailures_data();
    void aboutUsFailures();
    void aboutUsFailureShowsTheKeptCopy();
    void aboutUsWithoutTextShowsNothing();
};
