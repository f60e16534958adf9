#pragma once

#include <QObject>

// Sign-in by SMS code: the checks of the number, the countdown and resend,
// the code dialog, and where a completed sign-in lands.
class LoginTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();

    void termsMustBeAcceptedFirst_data();
    void termsMustBeAcceptedFirst();
    void numberIsCheckedInOrder_data();
    void numberIsCheckedInOrder();
    void spacesAroundTheNumberAreTrimmed();
    void fieldsTurnPersianDigitsIntoAscii_data();
    void fieldsTurnPersianDigitsIntoAscii();
    void termsLinkShowsTheTerms();
    void countdownRunsDownAndResendKeepsTheDialog();
    void countdownStepsOncePerSecond();
    void sendingAgainRunsOneCountdown();
    void dialogClosesOnlyByCancel();
    void codeDialogKeepsClearOfTheNotice_data();
    void codeDialogKeepsClearOfTheNotice();
    void wrongCodeIsReportedOnThePage();
    void signInLandsOnMenuOrProfile_data();
    void signInLandsOnMenuOrProfile();
    void failedAccountCompletionKeepsTheSession();
    void signInPageReplacedDuringRequestsIsSafe();
};
