#pragma once

#include <QObject>
#include <QTest>

#include "support/ui_harness.h"

// The word list of a category (and what it shares with the search over every
// word), on real stores; and the filter index and sort keys kept beside a
// loaded list, against the plain rules they stand in for.
class WordsListTest : public QObject {
    Q_OBJECT
    UiHarness app;

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
    void init() { app.beginCase(); }
    void cleanup() { app.endCase(); }

    void filterAgreesWithThePlainRule_data();
    void filterAgreesWithThePlainRule();
    void filterAgreesOnAGeneratedSample();
    void filterStaysInStepThroughEditsAndRemovals();
    void sortKeysGiveTheAlphabetOrder();

    void listLoadsAfterItsWaitInAlphabetOrder();
    void filtersByTheTwoSidedRule_data();
    void filtersByTheTwoSidedRule();
    void descendingThenTypingIsAscendingAgain();
    void editedWordShowsItsNewTextWithoutReload_data();
    void editedWordShowsItsNewTextWithoutReload();
    void removedWordLeavesAndNumbersShift();
    void addScreenReloadsOnlyAfterAnAddition();
    void pullToRefreshEmptiesTheSearch_data();
    void pullToRefreshEmptiesTheSearch();
    void closingDuringAWaitIsSafe_data();
    void closingDuringAWaitIsSafe();
    void tourRunsOnceAfterTheFirstLoad();
    void itemLookFollowsSettingsAndWindow_data();
    void itemLookFollowsSettingsAndWindow();
    void rowsGrowWithTheFont_data();
    void rowsGrowWithTheFont();
    void keyboardReachesSearchAndWords();
    void rowsCopyTheirWord();
};
