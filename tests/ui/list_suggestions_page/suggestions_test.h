#pragma once

#include <QObject>

#include "support/ui_harness.h"

// The suggestion list against the development service: local suggestions
// kept by the word screens, the service's pages of sent ones, sending,
// dropping, filtering, paging and the first-visit tour.
class SuggestionsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void labelsAndButtonsFollowWhereTheSuggestionStands();
    void earlierWordButtonOnlyForEditsCarryingTheOriginal();
    void viewButtonsOpenTheProposedAndTheEarlierWord();
    void sendAllSendsHiddenLocalSuggestionsAndEmptiesTheStore();
    void sendAllWithNothingLocalWarnsAndSendsNothing();
    void sendAllWhileOneIsBeingSentDoesNothing();
    void sendOne_data();
    void sendOne();
    void dropOneRemovesItAfterHalfASecondAndKeepsTheWord();
    void filterLooksAtTheStatusText_data();
    void filterLooksAtTheStatusText();
    void sortOrdersTheShownCardsByName();
    void scrollingToTheEndFetchesEachNextPageOnce();
    void reloadWhileANextPageRunsDropsThatPage();
    void failedFirstPageShowsNothingAndWarns();
    void tourShowsTheSampleCardBeforeTheList();

  private:
    UiHarness app_;
};
