/*
 * Checks that a user without an Escape key can leave a screen by the arrow in its bar, the mouse's
 * back button or Alt+Left. One data-driven test runs each way on the screens with a search bar and
 * expects the navigator to lose one level. The other sends the mouse and key requests to pages
 * that answer back in their own manner, with a question, a closing drawer or a field losing its
 * focus. Both start from the signed-in case set up before each run, and judge the result by the
 * navigator's depth and top page.
 */
#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "input_support.h"
#include "input_test.h"
#include "page/add_dictionary_page/add_dictionary_page.h"
#include "page/common/digits_field.h"
#include "page/common/word_detail_body.h"
#include "page/common/word_fields.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/edit_dictionary_page/edit_top_bar.h"
#include "page/login/ui/login_page.h"
#include "page/login/ui/sms_verify_dialog.h"
#include "page/menu_page/menu_page.h"
#include "shell/navigator.h"
#include "support/ui_actions.h"
#include "widget/app_bars/app_bars.h"
#include "widget/dialogs/alert_dialog_simple.h"
#include "widget/drawer/drawer_widget.h"
#include "widget/text_fields/search_field.h"

// The service must be up before the harness is handed to the shared helpers. If the start fails,
// QVERIFY2 returns here and Qt Test runs none of the test functions.
void InputTest::initTestCase() {
    QVERIFY2(app.startService(), qPrintable(app.errorString()));
    setHarness(app);
}

// Qt Test calls this before every data row, so each row starts from a new case.
void InputTest::init() {
    beginSignedInCase();
}

// Runs after each row, also when a check in it failed, so a half-finished case does not reach the
// next row.
void InputTest::cleanup() {
    app.endCase();
}

namespace {

// The three ways back that need no Escape key.
enum class Way { arrow, mouseBack, altLeft };

// Only the mouse needs a target. Alt+Left goes to whatever has the focus, so the caller sets the
// focus first and `pointerOver` plays no part in it.
void goBack(Way way, QWidget* pointerOver) {
    switch (way) {
        case Way::arrow:
            break;  // the caller clicks its arrow
        case Way::mouseBack:
            clickMouseBack(pointerOver);
            break;
        case Way::altLeft:
            pressAltLeft();
            break;
    }
}

}  // namespace

// Six screens by three ways give 18 rows. The way travels as an int, which a test data column
// takes without registering the enum as a meta type.
void InputTest::searchBarScreensGoBack_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("way");
    for (const char* screen : {"word list", "word search", "recent words", "marked words",
                               "suggestion list", "articles"}) {
        QTest::addRow("%s, arrow", screen) << screen << int(Way::arrow);
        QTest::addRow("%s, mouse back button", screen) << screen << int(Way::mouseBack);
        QTest::addRow("%s, Alt+Left", screen) << screen << int(Way::altLeft);
    }
}

void InputTest::searchBarScreensGoBack() {
    QFETCH(QString, screen);
    QFETCH(int, way);
    QWidget* page = openScreen(screen).page;
    QVERIFY(page);
    // Taken with the screen already on top, so one step back means exactly `depth - 1`.
    const int depth = app.navigator().depth();
    auto* bar = page->findChild<AppBarSearch*>();
    QVERIFY(bar);
    QToolButton* arrow = bar->backButton();
    // At the leading edge: right of the search field, right to left.
    QVERIFY(arrow->isVisible());
    QVERIFY(arrow->geometry().left() > bar->field()->geometry().right());
    QCOMPARE(nameOf(arrow), QStringLiteral("بازگشت"));
    // The file name is built from the screen alone, as in "back_word_list", so the three rows of a
    // screen share it.
    app.screenshot(QStringLiteral("back_") + QString(screen).replace(' ', '_'));

    // The typing cursor in the search field, the pointer over the list.
    bar->field()->setFocus();
    if (Way(way) == Way::arrow) {
        QTest::mouseClick(arrow, Qt::LeftButton);
    }
    // Does nothing for the arrow, which was clicked above. The mouse event goes to the viewport
    // because that is the widget lying under the pointer in a scroll area.
    goBack(Way(way), page->findChild<QAbstractScrollArea*>()->viewport());
    QVERIFY(spinUntil([&] { return app.navigator().depth() == depth - 1; }));
    // Compares the address only; the page itself is not touched after it was left.
    QVERIFY(app.navigator().top() != page);
}

void InputTest::backKeysKeepThePagesOwnRules() {
    // Each page's own answer to a back request holds, whichever way it came.
    for (Way way : {Way::mouseBack, Way::altLeft}) {
        // A changed word in edit mode: the save question, the page stays.
        auto* edit =
            qobject_cast<EditDictionaryPage*>(openScreen(QStringLiteral("edit word")).page);
        QVERIFY(edit);
        QTest::mouseClick(edit->topBar()->editSaveButton(), Qt::LeftButton);
        QPlainTextEdit* description = edit->body()->fields()->descriptionField();
        // The field takes typing only once edit mode has made it writable; keys sent earlier would
        // change nothing and no question would come.
        QVERIFY(spinUntil([&] { return !description->isReadOnly(); }));
        description->setFocus();
        QTest::keyClicks(description, "x");
        // The level with one screen open. The add and drawer parts below also open one screen on
        // the same base, so they compare with this value too.
        const int depth = app.navigator().depth();
        goBack(way, description);
        QVERIFY(spinUntil([&] { return AlertDialogSimple::showing(&app.window()) != nullptr; }));
        QCOMPARE(app.navigator().depth(), depth);
        // Answers "no" to the question, which must leave the edit page on top.
        QVERIFY(pressDialogButton(&app.window(), QStringLiteral("خیر")));
        QCOMPARE(app.navigator().top(), edit);
        // Leaves through the navigator itself, not by a back request, so that the next part starts
        // from the base page.
        app.navigator().pop();
        QVERIFY(spinUntil([&] { return app.navigator().depth() == depth - 1; }));

        // Both fields of the add screen filled: its question, the page stays.
        auto* add = qobject_cast<AddDictionaryPage*>(openScreen(QStringLiteral("add word")).page);
        QVERIFY(add);
        add->fields()->nameField()->setFocus();
        QTest::keyClicks(add->fields()->nameField(), "ab");
        QTest::keyClicks(add->fields()->descriptionField(), "cd");
        goBack(way, add);
        QVERIFY(spinUntil([&] { return AlertDialogSimple::showing(&app.window()) != nullptr; }));
        QVERIFY(app.navigator().top() == add);
        QVERIFY(pressDialogButton(&app.window(), QStringLiteral("خیر")));
        app.navigator().pop();
        QVERIFY(spinUntil([&] { return app.navigator().depth() == depth - 1; }));

        // The drawer open: it closes, the menu stays.
        const Screen drawer = openScreen(QStringLiteral("drawer"));
        auto* menu = qobject_cast<MenuPage*>(drawer.page);
        QVERIFY(menu && menu->drawer()->isOpen());
        // The pointer is over the open panel, so the back button has to work from inside the
        // drawer as well.
        goBack(way, menu->drawer()->panel());
        QVERIFY(spinUntil([&] { return !menu->drawer()->isOpen(); }));
        QCOMPARE(app.navigator().top(), menu);
        app.navigator().pop();
        QVERIFY(spinUntil([&] { return app.navigator().depth() == depth - 1; }));

        // The code dialog: the code field loses the focus; nothing closes.
        const Screen code = openScreen(QStringLiteral("sign-in code"));
        auto* dialog = qobject_cast<SmsVerifyDialog*>(code.holder);
        QVERIFY(dialog && dialog->codeField()->hasFocus());
        // The first request finds the code field focused and may only take that focus away.
        goBack(way, dialog->codeField());
        QVERIFY(!dialog->codeField()->hasFocus());
        // The second request comes with the focus already gone, and must still leave the dialog
        // and its page where they are.
        goBack(way, dialog->card());
        QVERIFY(dialog->isVisible());
        QCOMPARE(app.navigator().top(), code.page);
        // Ends the case with the dialog still open and starts a new one for the next way. After
        // the last way, cleanup() ends the case begun here.
        app.endCase();
        beginSignedInCase();
    }
}
