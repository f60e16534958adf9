#pragma once

#include <QObject>
#include <QTest>

#include "support/ui_harness.h"

// The screens with the mouse alone and with the keyboard alone: going back
// from anywhere, Tab through every screen, questions and tours holding the
// keyboard, reloading from the keyboard, and numbers pasted into the sign-in
// fields.
class InputTest : public QObject {
    Q_OBJECT
    UiHarness app;

  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // back_test.cpp
    void searchBarScreensGoBack_data();
    void searchBarScreensGoBack();
    void backKeysKeepThePagesOwnRules();

    // focus_walk_test.cpp
    void tabReachesEveryControl_data();
    void tabReachesEveryControl();
    void keysActOnTheFocusedControl_data();
    void keysActOnTheFocusedControl();

    // layers_test.cpp
    void questionKeepsTheKeyboard();
    void tourTakesTheKeyboard_data();
    void tourTakesTheKeyboard();
    void coveredTourIsNotMarkedSeen_data();
    void coveredTourIsNotMarkedSeen();
    void tourAskedDuringAnotherWaits();
    void oneSkipEndsTheSuggestionTour();

    // reload_paste_test.cpp
    void reloadKeysAndWheel_data();
    void reloadKeysAndWheel();
    void touchPullStillReloads();
    void numberFieldCleansWhatComesIn_data();
    void numberFieldCleansWhatComesIn();
    void codeFieldCleansAndEnterConfirms();
};
