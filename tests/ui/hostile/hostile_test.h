#pragma once

#include <QObject>

#include "support/ui_harness.h"

// Every screen that talks to the service, against a service that answers
// slowly, drops the connection, sends the wrong shape, fails with 5xx or
// refuses the token halfway through a session. Whatever it does, the program
// keeps running, keeps the user's words and suggestions, tells the user what
// went wrong, and works again once the service does.
class HostileTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void failingAnswerShowsItsMessage_data();
    void failingAnswerShowsItsMessage();
    void refusedTokenMidSessionReturnsToSignIn_data();
    void refusedTokenMidSessionReturnsToSignIn();
    void slowAnswerShowsLoadingThenLands_data();
    void slowAnswerShowsLoadingThenLands();
    void leavingWhileTheAnswerIsPending_data();
    void leavingWhileTheAnswerIsPending();

  private:
    UiHarness app_;
};
