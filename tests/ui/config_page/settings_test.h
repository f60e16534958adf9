#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QTest>
#include <QThread>
#include <functional>

#include "support/ui_actions.h"
#include "support/ui_harness.h"

// Runs the event loop until `done` holds or `ms` have passed; answers `done`.
class AboutUsPage;
class ConfigPage;

// The font size screen (checks, storing, the registered configuration the
// word screens read) and the about-us screen (service first, kept copy when
// offline) against the development service.
class SettingsTest : public QObject {
    Q_OBJECT
    UiHarness app;

    ConfigPage* openConfig();
    AboutUsPage* openAboutUs();

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init() { app.beginCase(); }
    void cleanup() { app.endCase(); }

    void fieldShowsTheStoredSizeOrTheDefault_data();
    void fieldShowsTheStoredSizeOrTheDefault();
    void savedSizeReachesANewlyOpenedWordList();
    void refusedValuesShowTheirMessageAndSaveNothing_data();
    void refusedValuesShowTheirMessageAndSaveNothing();
    void acceptedValuesAreStoredAsNumbers_data();
    void acceptedValuesAreStoredAsNumbers();
    void previewFollowsTheTypedSize();
    void messageGoesOnceTheTextIsValid();

    void aboutUsOnlineThenOfflineShowsTheSameText();
    void aboutUsEmptyAnswerKeepsTheStoredCopy();
    void aboutUsFailures_data();
    void aboutUsFailures();
    void aboutUsFailureShowsTheKeptCopy();
    void aboutUsWithoutTextShowsNothing();
};
