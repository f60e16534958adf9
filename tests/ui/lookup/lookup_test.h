#pragma once

#include <QObject>
#include <QTest>

#include "support/ui_harness.h"

class LookupPopup;

// The look-up window over real word boxes (its answers, keys and buttons) and the settings
// of its shortcuts, under the offscreen platform.
class LookupTest : public QObject {
    Q_OBJECT
    UiHarness app;

    // Stores two categories of words and answers a window looking `copied` up.
    LookupPopup* lookUp(const QString& copied);

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init() { app.beginCase(); }
    void cleanup();

    void answers_data();
    void answers();
    void nothingFoundOffersTheWordSearch();
    void choosingAnotherMatchShowsIt();
    void escapeClosesAndTheStarMarks();
    void windowHasAnEdgeOverAWhitePage();
    void copyPutsTheWholeWordOnTheClipboard();
    void textIsClippedToItsFirstLine_data();
    void textIsClippedToItsFirstLine();

    void invalidShortcutIsRefused();
    void shortcutsAndTrayChoiceAreStored();
};
