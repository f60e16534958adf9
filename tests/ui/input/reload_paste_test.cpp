/*
 * Drives list reloading and the sign-in fields with key, wheel, mouse, touch and clipboard input,
 * as a user would. Reloads are counted by a spy on PullToRefresh::refreshRequested: F5, Ctrl+R and
 * a finger's pull must ask for one, while the wheel and a mouse drag must not. The field tests
 * paste untidy numbers, compare the digits shown, then press Enter and read from the test service
 * what was requested. Each _data function fills the columns that the test of the same name
 * fetches, so names and types must agree in both.
 */
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>

#include "input_support.h"
#include "input_test.h"
#include "page/common/digits_field.h"
#include "page/common/words_list_body.h"
#include "page/list_dictionaries_page/list_dictionaries_page.h"
#include "page/login/ui/login_page.h"
#include "page/login/ui/sms_verify_dialog.h"
#include "shell/navigator.h"
#include "support/ui_actions.h"
#include "widget/app_bars/app_bars.h"
#include "widget/pull_to_refresh.h"
#include "widget/text_fields/search_field.h"

namespace {

// Depends on the PullToRefresh being a direct child of the scroll area it serves; with another
// kind of parent the cast gives null.
QAbstractScrollArea* areaOf(PullToRefresh* pull) {
    return qobject_cast<QAbstractScrollArea*>(pull->parent());
}

// Goes through the clipboard and the platform's paste shortcut instead of setText(), so that the
// field's own handling of pasted text is what gets tested.
void paste(QWidget* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keySequence(field, QKeySequence::Paste);
}

// The service records a request's body as a string of JSON inside the JSON record, so it is parsed
// a second time here. A missing field, or a body that is not JSON, gives an empty string.
QString bodyField(const QJsonObject& request, const QString& name) {
    return QJsonDocument::fromJson(request.value("body").toString().toUtf8())
        .object()
        .value(name)
        .toString();
}

}  // namespace

void InputTest::reloadKeysAndWheel_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("reloads");
    // Six screens with three inputs each make 18 rows; the wheel rows are the ones that expect no
    // reload.
    for (const char* screen :
         {"word list", "word search", "suggestion list", "articles", "inbox", "download"}) {
        QTest::addRow("%s, F5", screen) << screen << "F5" << true;
        QTest::addRow("%s, Ctrl+R", screen) << screen << "Ctrl+R" << true;
        QTest::addRow("%s, wheel at the top", screen) << screen << "wheel" << false;
    }
}

void InputTest::reloadKeysAndWheel() {
    QFETCH(QString, screen);
    QFETCH(QString, input);
    QFETCH(bool, reloads);
    QWidget* page = openScreen(screen).page;
    QVERIFY(page);
    PullToRefresh* pull = page->findChild<PullToRefresh*>();
    QVERIFY(pull);
    // Attached once the screen is open, so a refresh asked for while it was opening is not
    // counted.
    QSignalSpy asked(pull, &PullToRefresh::refreshRequested);
    // A typed search, where the screen has one: a reload would empty it.
    auto* bar = page->findChild<AppBarSearch*>();
    // Where there is a search field it holds the focus, which shows that the reload keys work even
    // while the user is typing.
    if (bar) {
        bar->field()->setFocus();
        QTest::keyClicks(bar->field(), "a");
    } else {
        page->setFocus();
    }

    if (input == QStringLiteral("F5")) {
        pressKey(Qt::Key_F5);
    } else if (input == QStringLiteral("Ctrl+R")) {
        pressKey(Qt::Key_R, Qt::ControlModifier);
    } else {
        // The event goes to the viewport, the widget inside a scroll area that receives the wheel.
        turnWheelUp(areaOf(pull)->viewport(), 6);
        QTest::qWait(800);  // past a reload's own wait
    }
    // The count is exact, so a key press that asked for two reloads would fail too.
    QCOMPARE(asked.size(), reloads ? 1 : 0);
    // Lets a started reload finish, so that it does not run on into the cleanup of the case.
    QVERIFY(spinUntil([pull] { return !pull->isRefreshing(); }));
    // Checked for the wheel only: the letter still being there shows that no reload emptied the
    // field without the signal.
    if (bar && !reloads) {
        QCOMPARE(bar->field()->text(), QStringLiteral("a"));
    }
}

void InputTest::touchPullStillReloads() {
    auto* page = qobject_cast<WordListPageBase*>(openScreen(QStringLiteral("word list")).page);
    QVERIFY(page);
    PullToRefresh* pull = page->body()->pullToRefresh();
    QSignalSpy asked(pull, &PullToRefresh::refreshRequested);
    QWidget* viewport = page->body()->list()->viewport();
    // Both gestures start 20 pixels down and end at y = 160, so the device is the only difference
    // between them.
    const QPoint from(viewport->width() / 2, 20);

    // A mouse dragging down selects; it does not reload.
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from + QPoint(0, 60));
    QTest::mouseMove(viewport, from + QPoint(0, 140));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, 140));
    QCOMPARE(asked.size(), 0);

    // A finger pulling the list down past the threshold does.
    static QPointingDevice* finger = QTest::createTouchDevice();
    // Each touchEvent() sequence is sent when its temporary is destroyed at the end of the
    // statement, so these are four separate events; the point id 0 makes them one finger.
    QTest::touchEvent(viewport, finger).press(0, from);
    QTest::touchEvent(viewport, finger).move(0, from + QPoint(0, 60));
    QTest::touchEvent(viewport, finger).move(0, from + QPoint(0, 140));
    QTest::touchEvent(viewport, finger).release(0, from + QPoint(0, 140));
    QVERIFY(spinUntil([&] { return asked.size() == 1; }, 2000));
}

void InputTest::numberFieldCleansWhatComesIn_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    const QString number = QStringLiteral("09121110004");
    QTest::newRow("spaces") << ""
                            << "0912 111 0004" << number;
    QTest::newRow("persian digits") << ""
                                    << "۰۹۱۲۱۱۱۰۰۰۴" << number;
    QTest::newRow("arabic-indic digits") << ""
                                         << "٠٩١٢١١١٠٠٠٤" << number;
    // The country code gives way to a leading zero: +98 912 111 0004 becomes 0 followed by
    // 9121110004, which is 11 digits. The 0098 form below ends the same way.
    QTest::newRow("+98 and spaces") << ""
                                    << "+98 912 111 0004" << number;
    QTest::newRow("0098 and dashes") << ""
                                     << "0098-912-111-0004" << number;
    QTest::newRow("brackets") << ""
                              << "(0912) 111-0004" << number;
    QTest::newRow("dots") << ""
                          << "0912.111.0004" << number;
    QTest::newRow("persian digits, +98, spaces") << ""
                                                 << "+۹۸ ۹۱۲ ۱۱۱ ۰۰۰۴" << number;
    // 13 digits come in and the first 11 stay; the final 99 is dropped.
    QTest::newRow("too long: its end is cut") << ""
                                              << "0912 111 0004 99" << number;
    QTest::newRow("into a full field: nothing goes in") << number << "5" << number;
    QTest::newRow("after what is there") << "0912"
                                         << "111-0004" << number;
}

void InputTest::numberFieldCleansWhatComesIn() {
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    auto* page = qobject_cast<LoginPage*>(openScreen(QStringLiteral("sign-in")).page);
    QVERIFY(page);
    DigitsField* field = page->numberField();
    field->setText(before);
    paste(field, pasted);
    QCOMPARE(field->text(), shown);

    // Enter sends what the field shows.
    page->rulesCheckBox()->setChecked(true);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(spinUntil([page] { return page->topDialog() != nullptr; }));
    // Read only after the dialog is up, which shows that the request for a code has been made.
    const QJsonObject request = app.service().lastRequest();
    QCOMPARE(request.value("path").toString(), QStringLiteral("/api/auth/sendVerifyCode/"));
    QCOMPARE(bodyField(request, QStringLiteral("phone")), shown);
}

void InputTest::codeFieldCleansAndEnterConfirms() {
    const Screen shown = openScreen(QStringLiteral("sign-in code"));
    // The dialog lies over the sign-in page, so it is the screen's holder, while shown.page stays
    // the page beneath it.
    auto* dialog = qobject_cast<SmsVerifyDialog*>(shown.holder);
    QVERIFY(dialog);
    DigitsField* code = dialog->codeField();
    // The service's code, pasted as a Persian keyboard and a message write it.
    paste(code, QStringLiteral("۱۲ ۳۴-۵"));
    QCOMPARE(code->text(), QStringLiteral("12345"));
    // Clears the counts, so that the token request counted below can only come from Enter.
    app.service().dev("DELETE", QStringLiteral("/dev/requests"));
    // Enter confirms as "تایید" does: signed in, the sign-in page makes way.
    QTest::keyClick(code, Qt::Key_Enter);
    QVERIFY(spinUntil([&] { return app.navigator().top() != shown.page; }));
    const QJsonDocument counts = app.service().dev("GET", QStringLiteral("/dev/requests"));
    // One press must ask for one token, not a second one through the button as well.
    QCOMPARE(counts.object().value("paths").toObject().value("/api/oauth/token/").toInt(), 1);
}
