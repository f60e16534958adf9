/*
 * Qt Test finds these private slots through the meta-object and runs them in declaration order,
 * with init before and cleanup after each test function, and again around each data row.
 */
#pragma once

#include <QObject>

// The edit-word screen: edit mode, saving, deleting and their suggestions,
// the back rules, sharing, comments and the tour.
class EditWordTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();

    void opensReadOnlyThenSavesEdit();
    void fieldCardsKeepTheirDistancesAndSizes();
    void unchangedSaveClosesEditedAndRecordsEdit();
    void localWordAddedThenEditedTwiceKeepsOneAdd();
    void localWordDeletedLeavesNoSuggestion();
    void serviceWordEditedTwiceThenDeletedKeepsOneDelete();
    void bothFieldsEmptiedAsksToRemove();
    void backRules();
    void topBarArrowAsksAsEscapeDoes();
    void closingTheWindowAsksAboutUnsavedText();
    // The _data suffix ties this to shareText: it runs first, and shareText then runs once for
    // each row added here.
    void shareText_data();
    void shareText();
    void copyPutsTheWordOnTheClipboard();
    void ownCommentDeletesOthersReport();
    void sendsTrimmedCommentAndReloads();
    void commentFailuresKeepTheList();
    void localWordRefusesComments();
    void closingWhileCommentRequestIsSlow();
    void tourStartsOnceAfterLoading();
    void tourCoversNoneOfItsControls();
};
