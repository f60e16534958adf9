/*
 * Drives the sign-in page from the typed phone number to the page that follows it, with the app
 * running against a service that records requests and can be told to delay or fail them. A typical
 * case opens the page, acts on its widgets, then checks the notices, the recorded requests, the
 * open dialogs and the stored user. A cubit stands between page and service: its states open the
 * code dialog, feed the countdown and end in a saved session. The cases share one harness, reset
 * around each of them. Notice and countdown logs hear only what happens after they are made, so
 * they have to exist before the action they observe.
 */
#include "login_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "api_service/clients/api_interceptors.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "page/common/digits_field.h"
#include "page/login/ui/gradient_text.h"
#include "page/login/ui/login_page.h"
#include "page/login/ui/sms_verify_dialog.h"
#include "page/login/ui/terms_dialog.h"
#include "page/menu_page/menu_page.h"
#include "page/splash_screen_page/splash_screen.h"
#include "page/update_profile/update_profile_page.h"
#include "platform/push_identifier.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/account_support.h"
#include "support/ui_actions.h"
#include "utils/r.h"
#include "widget/buttons/custom_button.h"
#include "widget/buttons/custom_text_button.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"

using namespace std::chrono_literals;

namespace {

// Hands out the harness by reference, so each case works on the same window, navigator and
// service, and whatever a case changes there lasts until it is reset.
UiHarness& app() {
    return accountHarness();
}

// These are compared for equality with the recorded request path, so the trailing slash matters.
const QString kSendCode = QStringLiteral("/api/auth/sendVerifyCode/");
const QString kToken = QStringLiteral("/api/oauth/token/");

// Expected notices come from the app's own string table, so rewording a text there does not break
// these tests.
const auto& ui() {
    return R::strings().ui;
}

// The countdown texts of the page's dialogs: the text each opens with, then
// the text after each published value.
class CountdownLog : public QObject {
  public:
    // Make the log after the page and before the code is requested: the opening text is taken at
    // the moment the dialog appears and cannot be recovered later.
    explicit CountdownLog(LoginPage* page) : page_(page) {
        LoginCubit& cubit = page->cubit();
        // Relies on Qt calling slots in the order they were connected: the page's handler has
        // already opened the dialog when this one runs, so topDialog() finds it.
        connect(&cubit, &CubitBase::stateChanged, this, [this, &cubit]() {
            SmsVerifyDialog* dialog = page_ ? page_->topDialog() : nullptr;
            // Other states pass through here too, such as each countdown step; only the one that
            // opens a dialog starts a recording.
            if (cubit.state().status != LoginStatus::show_dialog || !dialog) {
                return;
            }
            // The page has just opened the dialog, which already listens:
            // from now on this hears each state after the dialog did.
            texts << dialog->countdown()->text();
            // The dialog is the context object, so this connection ends with the dialog and its
            // pointer is not used after it is gone. Being connected after the dialog's own
            // handler, it reads the label once the new value is already shown.
            connect(&cubit, &CubitBase::stateChanged, dialog, [this, &cubit, dialog]() {
                if (cubit.state().status == LoginStatus::counter_increased) {
                    texts << dialog->countdown()->text();
                    values << cubit.state().timerCounter;
                } else if (cubit.state().status == LoginStatus::init) {
                    // Kept apart from the step texts: a rebuild shows a value again without a new
                    // step, and would put an extra entry into the countdown sequence.
                    rebuilt << dialog->countdown()->text();
                }
            });
        });
    }
    // For one dialog this has one entry more than values, the opening text: the first entry is
    // 01:30 on opening, and the second belongs to the first published value, 90.
    QStringList texts;
    // The raw counter beside each step text, which lets a case check the steps without parsing the
    // label.
    QList<int> values;
    // The countdown's text each time the dialog was rebuilt to its steady look.
    QStringList rebuilt;

  private:
    // Guarded, because the cubit's signal may still arrive when the page has been deleted; the
    // handler then sees null and returns.
    QPointer<LoginPage> page_;
};

}  // namespace

// Qt Test runs this before every test function and again before every data row, so rows do not
// inherit each other's pages or notices.
void LoginTest::init() {
    app().beginCase();
}

void LoginTest::cleanup() {
    app().endCase();
}

// Two of the three numbers are invalid by themselves. They still expect the terms warning, which
// shows that the terms are checked before the number.
void LoginTest::termsMustBeAcceptedFirst_data() {
    QTest::addColumn<QString>("number");
    QTest::newRow("empty") << QString();
    QTest::newRow("too short") << QStringLiteral("0912");
    QTest::newRow("valid") << QStringLiteral("09121110001");
}

void LoginTest::termsMustBeAcceptedFirst() {
    QFETCH(QString, number);
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    ToastLog toasts(&app().window());
    // Clears the recorded requests after the page has opened, so that the count below covers only
    // what the tap causes.
    app().service().dev("DELETE", QStringLiteral("/dev/requests"));
    typeInto(page->numberField(), number);
    tap(page->sendButton());
    QCOMPARE(toasts.warnings(), QStringList{ui().pleaseAcceptTerms});
    QCOMPARE(requestCount(kSendCode), 0);
    QCOMPARE(page->openDialogCount(), 0);
}

// An empty warning marks a row whose number is accepted. The row 1912 breaks two rules at once,
// four digits and no leading zero, and expects the length warning: length is checked before the
// first digit.
void LoginTest::numberIsCheckedInOrder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("empty") << QString() << ui().enterMobileNumber;
    QTest::newRow("ten digits") << QStringLiteral("0912111000") << ui().mobileMustHave11Digits;
    QTest::newRow("starts with 1") << QStringLiteral("19121110002") << ui().mobileMustStartWithZero;
    QTest::newRow("short and starting with 1")
        << QStringLiteral("1912") << ui().mobileMustHave11Digits;
    // Typing goes on past 11 digits: the field keeps the first 11.
    QTest::newRow("twelve typed") << QStringLiteral("091211100039") << QString();
}

void LoginTest::numberIsCheckedInOrder() {
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    ToastLog toasts(&app().window());
    app().service().dev("DELETE", QStringLiteral("/dev/requests"));
    page->rulesCheckBox()->setChecked(true);
    typeInto(page->numberField(), typed);
    tap(page->sendButton());
    // A refused number must stop before the service: one warning, no code request. The rest of the
    // function is for the accepted row only.
    if (!warning.isEmpty()) {
        QCOMPARE(toasts.warnings(), QStringList{warning});
        QCOMPARE(requestCount(kSendCode), 0);
        return;
    }
    QTRY_COMPARE(page->openDialogCount(), 1);
    QCOMPARE(toasts.successes(), QStringList{ui().verificationCodeSent});
    // For the twelve typed digits 091211100039 the dialog must show 09121110003, the first eleven,
    // so the surplus digit is dropped and not reported as an error.
    QCOMPARE(page->topDialog()->numberText(), typed.left(11));
    QCOMPARE(requestCount(kSendCode), 1);
}

// Calls the cubit directly because the number field drops everything that is not a digit, so
// spaces could not reach the trimming through typing.
void LoginTest::spacesAroundTheNumberAreTrimmed() {
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    LoginCubit& cubit = page->cubit();
    // The page must use the instance held by the service locator; otherwise the calls below would
    // act on a state holder the page does not listen to.
    QCOMPARE(&cubit, &sl<LoginCubit>());
    cubit.onCheckBoxChange(true);
    QVERIFY(page->rulesCheckBox()->isChecked());
    cubit.onSignInButtonTap(QStringLiteral("  09121110004 "));
    QTRY_COMPARE(page->openDialogCount(), 1);
    const QJsonObject request = app().service().lastRequest();
    QCOMPARE(request.value("path").toString(), kSendCode);
    // The recorded body is itself a JSON text inside the request's JSON, hence the second parse.
    QCOMPARE(QJsonDocument::fromJson(request.value("body").toString().toUtf8())
                 .object()
                 .value("phone")
                 .toString(),
             QStringLiteral("09121110004"));
    QCOMPARE(cubit.user().phoneNumber, QStringLiteral("09121110004"));
}

void LoginTest::fieldsTurnPersianDigitsIntoAscii_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("persian") << QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹") << QStringLiteral("09123456789");
    QTest::newRow("arabic-indic") << QStringLiteral("٠٩١٢٣٤٥٦٧٨٩") << QStringLiteral("09123456789");
    QTest::newRow("mixed") << QStringLiteral("0۹1٢") << QStringLiteral("0912");
    // Dropped characters leave no gap: the letters, the sign and the space vanish and 0, 9, 1, 2
    // close up to 0912.
    QTest::newRow("letters and signs dropped")
        << QStringLiteral("0a9-1 ب2") << QStringLiteral("0912");
}

void LoginTest::fieldsTurnPersianDigitsIntoAscii() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    typeInto(page->numberField(), typed);
    QCOMPARE(page->numberField()->text(), shown);
    // The code field of the dialog is the same kind of field.
    DigitsField code;
    typeInto(&code, typed);
    QCOMPARE(code.text(), shown);
    // 32767 is the default of QLineEdit, so the field type sets no limit of its own; the
    // eleven-digit limit belongs to the page's number field.
    QCOMPARE(code.maxLength(), 32767);
}

void LoginTest::termsLinkShowsTheTerms() {
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    QVERIFY(page->termsLabel()->text().contains(ui().servicesAndPrivacy.toHtmlEscaped()));
    // Emits the label's signal by name, which avoids having to find where the link lies inside the
    // rich text.
    QMetaObject::invokeMethod(page->termsLabel(), "linkActivated", Q_ARG(QString, "terms"));
    auto* dialog = page->findChild<TermsDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->title(), QStringLiteral("خدمات و حریم خصوصی "));
    QCOMPARE(
        dialog->body(),
        QStringLiteral("برای عضویت ، ما به شماره موبایل شما یک کد تأیید ارسال می کنیم که با آن "
                       "می توانید عضویت خود را تکمیل کنید.سپس برای ثبت نام باید نام و نام "
                       "خانوادگی خود را وارد نمایید. \n\n\nتمامی اطلاعات شما نزد ما محفوظ است "
                       "و هیچ کس غیر از \"کلورا\" به آن ها دسترسی نخواهد داشت. \n\n\nاطلاعات "
                       "شما صرفا جهت احراز هویت استفاده خواهد شد."));
    app().screenshot(QStringLiteral("login_terms"));
    // The guarded pointer turns null when the dialog is really deleted, not merely hidden. The
    // plain pointer must not be used after that.
    QPointer<TermsDialog> guard(dialog);
    tap(dialog->confirmButton());
    QTRY_VERIFY(guard.isNull());

    // From the keyboard: Enter on the link opens it, Escape closes it, and the keyboard is
    // back on the link (not on the number field).
    page->termsLabel()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->termsLabel(), Qt::Key_Return);
    guard = page->findChild<TermsDialog*>();
    QVERIFY(guard && guard->isVisible());
    QVERIFY(guard->isAncestorOf(QApplication::focusWidget()));
    // The key goes to whichever widget inside the dialog has the focus, so Escape has to work from
    // there and not just on the dialog itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
    QVERIFY(page->termsLabel()->hasFocus());
}

void LoginTest::countdownRunsDownAndResendKeepsTheDialog() {
    // With 5 ms a step, the ninety steps take about half a second instead of a minute and a half,
    // well inside the ten-second limit below.
    LoginPage* page = openLoginPage(5ms);
    QVERIFY(page);
    ToastLog toasts(&app().window());
    app().service().dev("DELETE", QStringLiteral("/dev/requests"));
    CountdownLog log(page);
    SmsVerifyDialog* dialog = requestCode(page, QStringLiteral("09121110005"));
    QVERIFY(dialog);
    // Before the countdown has run out a tap asks for nothing.
    tap(dialog->countdown());
    QTRY_COMPARE_WITH_TIMEOUT(dialog->countdown()->text(), ui().sendAgain, 10000);
    // The expected list has 92 entries: the opening text, the texts for 90 down to 1, and the
    // offer to send again. 01:30 therefore stands twice at the start, once from opening and once
    // from the first step.
    QStringList expected{QStringLiteral("01:30")};
    for (int s = 90; s >= 1; --s) {
        expected << LoginCubit::formatHHMMSS(s);
    }
    expected << ui().sendAgain;
    QCOMPARE(log.texts, expected);
    QCOMPARE(requestCount(kSendCode), 1);
    QCOMPARE(toasts.successes(), QStringList{ui().verificationCodeSent});
    // The last text can appear while the timer is still active, so its stop is waited for
    // separately; the counter then rests at -1, one past zero.
    QTRY_VERIFY(!page->cubit().countdownTimer().isActive());
    QCOMPARE(page->cubit().counter(), -1);

    // Sending again: the countdown hides while the request runs, the same
    // dialog stays, and the new countdown starts from 90.
    QVERIFY(app().service().injectFault({{"path", kSendCode}, {"delay_ms", 300}, {"count", 1}}));
    // Emptied so that the first entry below comes from the second countdown. The notice log is not
    // emptied and so ends with two successes.
    log.texts.clear();
    log.rebuilt.clear();
    tap(dialog->countdown());
    // Checked straight after the tap, without waiting: the loading look must be set at once, and
    // the 300 ms delay keeps the answer from ending it first.
    QVERIFY(!dialog->countdown()->isVisible());
    QVERIFY(dialog->isLoading());
    QTRY_COMPARE(log.texts.value(0), QStringLiteral("01:30"));
    // Back from the request it showed the last published value until the
    // new countdown's first step.
    QCOMPARE(log.rebuilt, QStringList{ui().sendAgain});
    QVERIFY(dialog->countdown()->isVisible());
    QCOMPARE(toasts.successes(), QStringList(2, ui().verificationCodeSent));
    QCOMPARE(requestCount(kSendCode), 2);
    QCOMPARE(page->openDialogCount(), 1);
    QCOMPARE(page->topDialog(), dialog);
}

void LoginTest::countdownStepsOncePerSecond() {
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    QCOMPARE(page->cubit().countdownTimer().interval(), 1000);
    QCOMPARE(LoginCubit::formatHHMMSS(90), QStringLiteral("01:30"));
    QCOMPARE(LoginCubit::formatHHMMSS(0), QStringLiteral("00:00"));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The hours part appears here but not for 90
    // or 0, which give minutes and seconds only.
    QCOMPARE(LoginCubit::formatHHMMSS(3725), QStringLiteral("01:02:05"));
}

void LoginTest::sendingAgainRunsOneCountdown() {
    LoginPage* page = openLoginPage(20ms);
    QVERIFY(page);
    SmsVerifyDialog* first = requestCode(page, QStringLiteral("09121110006"));
    QVERIFY(first);
    // Lets the first countdown get well away from 90, so that a leftover of it could be told from
    // a new one.
    QTRY_VERIFY(page->cubit().counter() < 80);
    QPointer<SmsVerifyDialog> guard(first);
    tap(first->cancelButton());
    QTRY_VERIFY(guard.isNull());
    // The countdown goes on without the dialog.
    const int left = page->cubit().counter();
    QTRY_VERIFY(page->cubit().counter() < left);

    CountdownLog log(page);
    SmsVerifyDialog* second = requestCode(page, QStringLiteral("09121110006"));
    QVERIFY(second);
    // Thirty steps of 20 ms take about 0.6 seconds. The values must then run from 90 to 61; a
    // first countdown still running beside the second would repeat or skip some.
    QTRY_VERIFY_WITH_TIMEOUT(log.values.size() >= 30, 5000);
    // One countdown: every value once, one step at a time, from 90.
    for (int i = 0; i < log.values.size(); ++i) {
        QCOMPARE(log.values.at(i), 90 - i);
    }
    QCOMPARE(page->openDialogCount(), 1);
}

void LoginTest::dialogClosesOnlyByCancel() {
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    SmsVerifyDialog* dialog = requestCode(page, QStringLiteral("09121110007"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->codeField()->hasFocus());
    QCOMPARE(dialog->card()->size(), QSize(400, 310));
    app().screenshot(QStringLiteral("login_dialog"));
    // The first Escape only takes the focus out of the code field. The second goes to whatever has
    // the focus then, or to the dialog itself if nothing has.
    QTest::keyClick(dialog->codeField(), Qt::Key_Escape);
    QVERIFY(!dialog->codeField()->hasFocus());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                    Qt::Key_Escape);
    QTest::keyClick(dialog->codeField(), Qt::Key_Return);
    // Gives a close that is only queued time to happen, so the check below would notice it.
    QTest::qWait(50);
    QVERIFY(dialog->isVisible());
    // Escape must not have reached the navigator either and taken the page away.
    QCOMPARE(app().navigator().top(), page);
    // A tap beside the card does not close it either.
    QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(dialog->isVisible());
    QPointer<SmsVerifyDialog> guard(dialog);
    tap(dialog->cancelButton());
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(page->openDialogCount(), 0);
    // Cancelling closes the dialog but leaves the countdown running, since it belongs to the
    // cubit.
    QVERIFY(page->cubit().countdownTimer().isActive());
    // A narrow width gives a narrower but taller card than the 400 by 310 seen above.
    QCOMPARE(SmsVerifyDialog::cardSize(379), QSize(303, 360));
}

void LoginTest::codeDialogKeepsClearOfTheNotice_data() {
    QTest::addColumn<int>("windowHeight");
    QTest::newRow("smallest window") << MainWindow::kMinimumSize.height();
    QTest::newRow("tallest window") << 950;
}

void LoginTest::codeDialogKeepsClearOfTheNotice() {
    QFETCH(int, windowHeight);
    app().window().resize(MainWindow::kMinimumSize.width(), windowHeight);
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    SmsVerifyDialog* dialog = requestCode(page, QStringLiteral("09121110012"));
    QVERIFY(dialog);
    // The notice has to be on screen before its geometry can be read.
    QTRY_COMPARE(toastText(), ui().verificationCodeSent);
    QWidget& window = app().window();
    // Brings the card into window coordinates, since its own position is relative to its parent.
    const QRect card(dialog->card()->mapTo(&window, QPoint(0, 0)), dialog->card()->size());
    const QRect notice = currentToast()->geometry();
    QVERIFY2(
        !card.intersects(notice),
        qPrintable(
            QStringLiteral("card top %1, notice bottom %2").arg(card.top()).arg(notice.bottom())));
    QVERIFY(window.rect().contains(card));
    // Where there is room it stays centred.
    if (windowHeight > 2 * notice.bottom() + card.height()) {
        // One pixel of tolerance covers the rounding when one height is odd and the other even.
        QVERIFY(std::abs(card.center().y() - window.rect().center().y()) <= 1);
    }
    app().screenshot(QStringLiteral("login_dialog_notice_%1").arg(windowHeight));
}

void LoginTest::wrongCodeIsReportedOnThePage() {
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    ToastLog toasts(&app().window());
    SmsVerifyDialog* dialog = requestCode(page, QStringLiteral("09121110008"));
    QVERIFY(dialog);
    // The empty code is sent as well: the dialog does not hold it back, and it ends in the same
    // failure notice as a wrong one.
    for (const QString& code : {QStringLiteral("99999"), QString()}) {
        dialog->codeField()->setText(code);
        tap(dialog->confirmButton());
        // The log adds up over both rounds, so the second code must bring the count to two.
        QTRY_COMPARE(toasts.warnings().size(), code.isEmpty() ? 2 : 1);
        QCOMPARE(toasts.warnings().last(), R::strings().failure.notAuthenticated);
        QTRY_VERIFY(!dialog->isLoading());
        QVERIFY(dialog->confirmButton()->isVisible());
        QCOMPARE(dialog->codeField()->text(), code);
    }
    // Allows time for a wrongly started move to the next page to show itself before its absence is
    // checked.
    QTest::qWait(600);
    QCOMPARE(app().navigator().top(), page);
    QCOMPARE(app().navigator().depth(), 1);
    QVERIFY(app().window().findChildren<SplashScreen*>().isEmpty());
    QVERIFY(sl<UserDatabase>().isEmpty());
    QVERIFY(ApiInterceptors::inLoginPage());
    QVERIFY(page->cubit().countdownTimer().isActive());
}

void LoginTest::signInLandsOnMenuOrProfile_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("named");
    QTest::newRow("account with names") << QStringLiteral("09121110009") << true;
    QTest::newRow("new account") << QStringLiteral("09121110010") << false;
}

void LoginTest::signInLandsOnMenuOrProfile() {
    QFETCH(QString, phone);
    QFETCH(bool, named);
    // Signing in beforehand gives this number an account with names, which is what later decides
    // between the menu and the profile page.
    if (named) {
        QVERIFY(app().signIn(phone).token.has_value());
    }
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    ToastLog toasts(&app().window());
    SmsVerifyDialog* dialog = requestCode(page, phone);
    QVERIFY(dialog);
    // Typed in Persian digits; the field turns them into ASCII before the code is sent.
    typeInto(dialog->codeField(), QStringLiteral("۱۲۳۴۵"));
    QCOMPARE(dialog->codeField()->text(), QStringLiteral("12345"));
    tap(dialog->confirmButton());
    if (named) {
        QVERIFY(app().waitForTop<MenuPage>() != nullptr);
    } else {
        auto* profile = app().waitForTop<UpdateProfilePage>();
        QVERIFY(profile != nullptr);
        QVERIFY(profile->isFromLogin());
    }
    // A depth of one means the sign-in page was replaced and not covered, so there is no way back
    // to it.
    QCOMPARE(app().navigator().depth(), 1);
    QVERIFY(!ApiInterceptors::inLoginPage());
    QCOMPARE(toasts.successes(),
             (QStringList{ui().verificationCodeSent, ui().signedInSuccessfully}));
    QVERIFY(toasts.warnings().isEmpty());

    const User stored = sl<UserDatabase>().getUser();
    QCOMPARE(stored.phoneNumber, phone);
    QVERIFY(stored.token.has_value() && !stored.token->isEmpty());
    QVERIFY(stored.refreshToken.has_value() && !stored.refreshToken->isEmpty());
    // The account was completed with this device's push identifier: the
    // stored user is the service's answer to that.
    QCOMPARE(stored.notificationToken, sl<PushIdentifier>().token());
    QCOMPARE(stored.firstName.has_value(), named);
    const std::optional<User>& session = sl<LoggedInUserCubit>().state().user;
    QVERIFY(session.has_value());
    // The session in memory and the stored user must be the same account with the same token.
    QCOMPARE(session->token, stored.token);
    QCOMPARE(session->id, stored.id);
}

void LoginTest::failedAccountCompletionKeepsTheSession() {
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    ToastLog toasts(&app().window());
    SmsVerifyDialog* dialog = requestCode(page, QStringLiteral("09121110011"));
    QVERIFY(dialog);
    // Set only once the dialog is open, and for a single GET: the token request still succeeds and
    // just the account step after it fails.
    QVERIFY(app().service().injectFault(
        {{"path", "/api/user/info"}, {"method", "GET"}, {"status", 500}, {"count", 1}}));
    typeInto(dialog->codeField(), QStringLiteral("12345"));
    tap(dialog->confirmButton());
    QTRY_COMPARE(toasts.warnings(), QStringList{R::strings().failure.serverSideProblem});
    // A further dialog opens over the first; the token is kept.
    QTRY_COMPARE(page->openDialogCount(), 2);
    QVERIFY(page->topDialog() != dialog);
    QCOMPARE(app().navigator().top(), page);
    const User stored = sl<UserDatabase>().getUser();
    QCOMPARE(stored.phoneNumber, QStringLiteral("09121110011"));
    QVERIFY(stored.token.has_value());
    QCOMPARE(sl<LoggedInUserCubit>().state().user->token, stored.token);
    // Both dialogs can be closed: the one below has its buttons back.
    QVERIFY(!page->isLoading());
    // Closes from the top down. The first pass leaves one dialog, the second none; each must be
    // out of its loading state, or its cancel button could not be tapped.
    for (int open = 2; open > 0; --open) {
        SmsVerifyDialog* top = page->topDialog();
        QVERIFY(top && !top->isLoading());
        tap(top->cancelButton());
        QTRY_COMPARE(page->openDialogCount(), open - 1);
    }
}

void LoginTest::signInPageReplacedDuringRequestsIsSafe() {
    // The code request is slow; meanwhile a new sign-in page takes over and
    // the first one, with its state holder, goes away.
    LoginPage* page = openLoginPage();
    QVERIFY(page);
    // The delay holds the answer back until the second page is in place, and the 900 ms wait
    // further down outlasts it, so the late answer arrives while the test is still watching.
    QVERIFY(app().service().injectFault({{"path", kSendCode}, {"delay_ms", 600}, {"count", 1}}));
    page->rulesCheckBox()->setChecked(true);
    typeInto(page->numberField(), QStringLiteral("09121110012"));
    tap(page->sendButton());
    QVERIFY(page->isLoading());
    // Guarded, to tell when the first cubit is destroyed; the first page must not be touched once
    // the new one is open.
    QPointer<LoginCubit> oldCubit(&page->cubit());
    LoginPage* fresh = openLoginPage();
    QVERIFY(fresh);
    QTRY_VERIFY(oldCubit.isNull());
    QTest::qWait(900);
    // The late answer belongs to the first page and must not open a dialog on its successor.
    QCOMPARE(fresh->openDialogCount(), 0);

    // The same while the token is being fetched.
    SmsVerifyDialog* dialog = requestCode(fresh, QStringLiteral("09121110012"));
    QVERIFY(dialog);
    QVERIFY(app().service().injectFault({{"path", kToken}, {"delay_ms", 600}, {"count", 1}}));
    dialog->codeField()->setText(QStringLiteral("12345"));
    tap(dialog->confirmButton());
    QVERIFY(dialog->isLoading());
    auto* other = new Page;
    // This time an ordinary page takes over, so no new sign-in page replaces the cubit; it has to
    // be unregistered by hand.
    app().navigator().pushAndRemoveAll(other);
    ServiceLocator::instance().unregister<LoginCubit>();
    QTest::qWait(900);
    QCOMPARE(app().navigator().top(), other);
    // A token that arrives after the page and its cubit are gone must neither change the page
    // shown nor store a user.
    QVERIFY(sl<UserDatabase>().isEmpty());
}
