#pragma once

#include <QObject>

#include "support/ui_harness.h"

// The jobs that outlive their screen: each one (category download, sending one or all
// suggestions, dropping one, the profile save, writing and deleting a comment) is disturbed
// at each point where it waits, by the page closing, a refused token replacing every page, or
// the window closing; once it ends, the store holds what the whole job leaves (or what it
// would leave had it never started) and the service saw each suggestion at most once.
class JobsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void jobEndsWholeWhateverHappensToItsPage_data();
    void jobEndsWholeWhateverHappensToItsPage();
    void refreshDuringDownloadAllKeepsBusyMarksAndFetchesOnce();
    void reopenedPagesShowRunningJobs();
    void refusedSessionThatCannotBeClearedEndsOnSignIn();

  private:
    UiHarness app_;
};
