#pragma once

#include <QObject>
#include <QTest>
#include <memory>

#include "support/ui_harness.h"

class LookupController;

// The look-up tied to the main window: where "open in Kolora" and the word search lead, and
// the downloaded words prepared before the first press.
class LookupControllerTest : public QObject {
    Q_OBJECT
  public:
    LookupControllerTest();
    ~LookupControllerTest() override;

  private:
    UiHarness app;
    std::unique_ptr<LookupController> lookup;

    // Makes the controller and waits until it has prepared the words.
    bool makeController();
    // Looks `copied` up through the controller and waits for the window.
    bool lookUp(const QString& copied);

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init() { app.beginCase(); }
    void cleanup();

    void askingBeforeSigningInSaysToSignInFirst_data();
    void askingBeforeSigningInSaysToSignInFirst();
    void openingAWordWhenSignedInShowsItsPage();
    void wordsArePreparedBeforeTheFirstPressAndAfterADownload();
    void atStartUpWordsArePreparedOnceTheSplashHasGivenWay();
    void atStartUpWordsArePreparedEvenWhileTheSplashStays();
};
