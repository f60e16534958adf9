#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QTest>
#include <QThread>
#include <functional>

#include "support/ui_actions.h"
#include "support/ui_harness.h"

class ConfigPage;

// The font size screen (checks, storing, the registered configuration the
// word screens read) against the development service.
class SettingsTest : public QObject {
    Q_OBJECT
    UiHarness app;

    ConfigPage* openConfig();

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
};
