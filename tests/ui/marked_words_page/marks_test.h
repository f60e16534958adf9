#pragma once

#include <QObject>
#include <QTest>

#include "support/ui_harness.h"

// The recent words and the marked words against the development service: opening a word
// records it, the star marks it, and both lists follow what happens to the words after.
class MarksTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init();
    void cleanup();

    void recentWordsAreTheOpenedOnesNewestFirstUpToTheLimit();
    void markedWordSurvivesADownloadAgainAndShowsWhenGone();
    void removingOneAndClearingAll();
    void drawerOpensBothLists();

  private:
    UiHarness app;
};
