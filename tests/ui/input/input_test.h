#pragma once

#include <QObject>
#include <QTest>

#include "support/ui_harness.h"

// The screens with the mouse alone and with the keyboard alone: going back
// from anywhere, Tab through every screen, questions and tours holding the
// keyboard, reloading from the keyboard, and numbers pasted into the sign-in
// fields; and the same screens as a screen reader sees and works them.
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

    // accessibility_test.cpp
    void screenReaderSeesEveryControl_data();
    void screenReaderSeesEveryControl();
    void pressActionActsAsAClick_data();
    void pressActionActsAsAClick();
    void coveredControlsStayInert();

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
