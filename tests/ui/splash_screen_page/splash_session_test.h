#pragma once

#include <QObject>

// Start-up and the session rules: the splash's routes, the refresh of the
// stored user, the refused token and the sign-out.
class SplashSessionTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();

    void startWithoutSessionOpensSignIn_data();
    void startWithoutSessionOpensSignIn();
    void storedSessionIsRefreshed_data();
    void storedSessionIsRefreshed();
    void refusedRefreshStaysWithWarning_data();
    void refusedRefreshStaysWithWarning();
    void unreachableServiceStartsOffline_data();
    void unreachableServiceStartsOffline();
    void refusedTokenAtStartOpensSignIn();
    void configurationIsRegisteredAtEveryStart();
    void signOutLeavesNoTokenOnTheNextSignIn();
    void splashClosedDuringRefreshDoesNothing();
    void menuIsMadeDuringTheWaitAndOpensWhenShown();
    void menuMadeAheadIsDroppedWhenTheSessionLosesItsNames();
    void storeHeldElsewhereShowsWhyAndRetries();
};
