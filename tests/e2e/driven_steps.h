#pragma once

#include <QString>

class DevServiceProcess;
class KoloraProcess;

// Steps of the driven program that several tests take, as a person takes them. Each checks
// with QVERIFY: after a call, QTest::currentTestFailed() says whether it went through.
namespace DrivenSteps {

// On the sign-in page: accepts the terms, asks for a code for `phone` and types the one the
// service sent, as a person reads it from their phone.
void signInOnLoginPage(KoloraProcess& app, DevServiceProcess& service, const QString& phone);
// On the profile page a new account opens on: types the names and saves them.
void completeProfile(KoloraProcess& app, const QString& firstName, const QString& lastName);
// From the menu: downloads every category on the download screen and waits until each row
// says it is downloaded.
void downloadEveryCategory(KoloraProcess& app);

}  // namespace DrivenSteps
