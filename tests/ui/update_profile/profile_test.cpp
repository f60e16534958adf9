/*
 * Drives the profile page by typing, tapping and choosing pictures, and checks what it shows,
 * sends and stores. openProfile signs in, stores the session and opens the page, either alone as
 * at a first login or above the menu; fillAndSave then types the names and taps the save button.
 * Results are read from the toasts, the navigator, the user store, the logged-in user cubit and
 * the development service's record of requests. beginCase and endCase enclose each test, and each
 * test function signs in with a phone number of its own.
 */
#include "profile_test.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "page/common/update_profile_text_field.h"
#include "page/menu_page/menu_page.h"
#include "page/update_profile/profile_app_bar.h"
#include "page/update_profile/profile_picture_view.h"
#include "page/update_profile/update_profile_cubit.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "support/account_support.h"
#include "utils/r.h"
#include "widget/buttons/custom_button.h"
#include "widget/focus_mark.h"

namespace {

UiHarness& app() {
    return accountHarness();
}

// Path of the profile request, used to count recorded requests and to aim injected faults.
const QString kUserInfo = QStringLiteral("/api/user/info");

// A PNG picture padded with zero bytes to exactly `bytes` bytes.
QString pictureOfSize(const QTemporaryDir& dir, qint64 bytes) {
    // The size is part of the name, so pictures of different sizes can share a folder.
    const QString path = dir.filePath(QStringLiteral("picture-%1.png").arg(bytes));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(0x44, 0xCB, 0xAA));
    image.save(path, "PNG");
    QFile file(path);
    // PNG data ends at its own end chunk, so the zeros after it leave the picture readable. A file
    // that is already larger keeps its size; nothing is cut.
    if (file.open(QIODevice::Append) && file.size() < bytes) {
        file.write(QByteArray(static_cast<int>(bytes - file.size()), '\0'));
    }
    return path;
}

// Signs in (with names or without), stores the session and opens the page.
UpdateProfilePage* openProfile(const QString& phone, bool named, bool fromLogin) {
    // Without names given, signIn uses its default ones, which the tests below see as سارا and
    // احمدی. The unnamed case passes empty strings instead.
    const User user = named ? app().signIn(phone) : app().signIn(phone, QString(), QString());
    app().storeSession(user);
    // From the menu, the page sits at depth 2 and a save can return to depth 1. At a first login
    // nothing lies beneath it.
    if (!fromLogin) {
        app().navigator().push(new MenuPage);
        app().waitForTop<MenuPage>();
    }
    app().navigator().push(new UpdateProfilePage(fromLogin));
    return app().waitForTop<UpdateProfilePage>();
}

// The fields are emptied first because typeInto adds to the text already there. An empty argument
// therefore leaves its field empty.
void fillAndSave(UpdateProfilePage* page, const QString& first, const QString& last) {
    page->firstNameField()->setText(QString());
    page->lastNameField()->setText(QString());
    typeInto(page->firstNameField()->editor(), first);
    typeInto(page->lastNameField()->editor(), last);
    tap(page->saveButton());
}

}  // namespace

void ProfileTest::init() {
    app().beginCase();
}

void ProfileTest::cleanup() {
    app().endCase();
}

void ProfileTest::firstLoginSaveOpensTheMenu() {
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220001"), false, true);
    QVERIFY(page);
    // Created before the save, so that the toasts it brings are recorded.
    ToastLog toasts(&app().window());
    QCOMPARE(page->firstNameField()->text(), QString());
    QCOMPARE(page->picture()->source(), ProfilePictureView::Source::defaultPicture);
    // No page to go back to: no arrow.
    QVERIFY(!page->appBar()->backButton()->isVisible());
    app().screenshot(QStringLiteral("profile_first_login"));
    // Read before saving, so the tokens can be compared with those stored afterwards.
    const User before = sl<UserDatabase>().getUser();
    fillAndSave(page, QStringLiteral("  مریم "), QStringLiteral("رضایی"));
    // Checked straight after the tap, without running the event loop: the loading state is set
    // inside the tap itself.
    QVERIFY(page->isLoading());
    QVERIFY(app().waitForTop<MenuPage>() != nullptr);
    // The menu has taken the place of the profile page; a menu pushed above it would make the
    // depth 2.
    QCOMPARE(app().navigator().depth(), 1);
    QCOMPARE(toasts.successes(), QStringList{R::strings().ui.savedSuccessfully});
    // The service's copy, with the tokens carried over.
    const User stored = sl<UserDatabase>().getUser();
    QCOMPARE(stored.firstName, QStringLiteral("مریم"));
    QCOMPARE(stored.lastName, QStringLiteral("رضایی"));
    QCOMPARE(stored.token, before.token);
    QCOMPARE(stored.refreshToken, before.refreshToken);
    // The cubit holds its own copy of the user, so it is checked apart from the store.
    QCOMPARE(sl<LoggedInUserCubit>().state().user->firstName, QStringLiteral("مریم"));
    QCOMPARE(sl<LoggedInUserCubit>().state().user->token, before.token);
}

void ProfileTest::drawerSaveReturnsToTheMenu() {
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220002"), true, false);
    QVERIFY(page);
    QCOMPARE(page->firstNameField()->text(), QStringLiteral("سارا"));
    QCOMPARE(page->lastNameField()->text(), QStringLiteral("احمدی"));
    QVERIFY(page->appBar()->backButton()->isVisible());
    app().screenshot(QStringLiteral("profile_drawer"));
    fillAndSave(page, QStringLiteral(" نرگس  "), QStringLiteral("احمدی"));
    QVERIFY(app().waitForTop<MenuPage>() != nullptr);
    QTRY_COMPARE(app().navigator().depth(), 1);
    // Trimmed names, and no picture part when none was chosen.
    QCOMPARE(app().service().lastRequest().value("method").toString(), QStringLiteral("PATCH"));
    QCOMPARE(lastRequestPart("first_name").value("value").toString(), QStringLiteral("نرگس"));
    // A part that was not sent reads as an empty object.
    QVERIFY(lastRequestPart("photo").isEmpty());
    QCOMPARE(sl<UserDatabase>().getUser().firstName, QStringLiteral("نرگس"));
}

void ProfileTest::nameFieldsShowWhereTheKeyboardIs() {
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220019"), true, false);
    QVERIFY(page);
    // Looks through all descendants of the field, since the mark need not be its direct child, and
    // counts a mark only while it is visible.
    const auto ringShown = [](UpdateProfileTextField* field) {
        const QList<FocusMark*> marks = field->findChildren<FocusMark*>();
        return std::any_of(marks.begin(), marks.end(),
                           [](const FocusMark* m) { return m->isVisible(); });
    };
    QVERIFY(!ringShown(page->firstNameField()) && !ringShown(page->lastNameField()));
    // The Tab reason makes this arrive as keyboard focus, like the real key press further down.
    page->firstNameField()->editor()->setFocus(Qt::TabFocusReason);
    QVERIFY(ringShown(page->firstNameField()));
    QVERIFY(!ringShown(page->lastNameField()));
    // Tab has to move on to the next field and not end up as a character in this one.
    QTest::keyClick(page->firstNameField()->editor(), Qt::Key_Tab);
    QVERIFY(page->lastNameField()->editor()->hasFocus());
    QVERIFY(!ringShown(page->firstNameField()));
    QVERIFY(ringShown(page->lastNameField()));
    app().screenshot(QStringLiteral("profile_focus_ring"));
}

void ProfileTest::emptyFieldsAreRefused_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("first empty") << QString() << QStringLiteral("رضایی");
    QTest::newRow("last empty") << QStringLiteral("مریم") << QString();
    QTest::newRow("both empty") << QString() << QString();
}

void ProfileTest::emptyFieldsAreRefused() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220003"), false, true);
    QVERIFY(page);
    // Empties the service's record, so the count of 0 below covers this save alone.
    app().service().dev("DELETE", QStringLiteral("/dev/requests"));
    fillAndSave(page, first, last);
    // Each field is judged by itself: with only the last name missing, the first shows no error
    // and the last one does.
    QCOMPARE(page->firstNameField()->isErrorShown(), first.isEmpty());
    QCOMPARE(page->lastNameField()->isErrorShown(), last.isEmpty());
    for (auto* field : {page->firstNameField(), page->lastNameField()}) {
        if (field->isErrorShown()) {
            QCOMPARE(field->errorText(), R::strings().ui.fillInTheBlank);
        }
    }
    if (first.isEmpty() && last.isEmpty()) {
        app().screenshot(QStringLiteral("profile_empty_fields"));
    }
    // Gives a request that was wrongly sent time to reach the service; without the wait, a count
    // of 0 would prove little.
    QTest::qWait(100);
    QCOMPARE(requestCount(kUserInfo), 0);
    QVERIFY(!page->isLoading());
    // A later check clears the message of a field filled meanwhile.
    fillAndSave(page, QStringLiteral("مریم"), QString());
    QVERIFY(!page->firstNameField()->isErrorShown());
}

void ProfileTest::nameOfSpacesPassesTheCheck() {
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220004"), false, true);
    QVERIFY(page);
    ToastLog toasts(&app().window());
    // The check looks at the text as typed, while the name is trimmed for sending: three spaces
    // count as filled in and go out as an empty string.
    fillAndSave(page, QStringLiteral("   "), QStringLiteral("رضایی"));
    QVERIFY(!page->firstNameField()->isErrorShown());
    // Sent as an empty name, which this service refuses.
    QTRY_COMPARE(toasts.warnings(), QStringList{QStringLiteral("Bad request")});
    QCOMPARE(app().service().lastRequest().value("path").toString(), kUserInfo);
    QCOMPARE(lastRequestPart("first_name").value("value").toString(), QString());
    // The form keeps what was typed, not the trimmed value.
    QCOMPARE(page->firstNameField()->text(), QStringLiteral("   "));
    QTRY_VERIFY(!page->isLoading());
}

void ProfileTest::pictureSizeRule_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("sent");
    // 2 MB is 2 × 1024 × 1024 = 2097152 bytes. The limit itself is still allowed; 2097153 is
    // refused.
    QTest::newRow("exactly 2 MB") << qint64(2097152) << true;
    QTest::newRow("one byte more") << qint64(2097153) << false;
}

void ProfileTest::pictureSizeRule() {
    QFETCH(qint64, bytes);
    QFETCH(bool, sent);
    QTemporaryDir dir;
    const QString picture = pictureOfSize(dir, bytes);
    // Makes sure that the padding hit the size exactly, as the rows differ by a single byte.
    QCOMPARE(QFileInfo(picture).size(), bytes);
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220005"), true, false);
    QVERIFY(page);
    ToastLog toasts(&app().window());
    app().filePicker().answers = {picture};
    tap(page->picture());
    QCOMPARE(page->picture()->source(), ProfilePictureView::Source::chosenFile);
    app().service().dev("DELETE", QStringLiteral("/dev/requests"));
    tap(page->saveButton());
    if (!sent) {
        // Compared at once, without polling: the size is checked inside the tap, before a request
        // is made.
        QCOMPARE(toasts.warnings(), QStringList{R::strings().ui.pictureMustBeUnder2Mb});
        QVERIFY(!page->isLoading());
        QTest::qWait(100);
        QCOMPARE(requestCount(kUserInfo), 0);
        QCOMPARE(app().navigator().top(), page);
        return;
    }
    QVERIFY(app().waitForTop<MenuPage>() != nullptr);
    // The service received the whole file, padding included.
    QCOMPARE(lastRequestPart("photo").value("size").toInteger(), bytes);
    const User stored = sl<UserDatabase>().getUser();
    QVERIFY(stored.photo.has_value() && !stored.photo->isEmpty());
}

void ProfileTest::picturePreviewOrder() {
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220006"), true, false);
    QVERIFY(page);
    QCOMPARE(page->picture()->source(), ProfilePictureView::Source::defaultPicture);
    app().navigator().pop();
    QVERIFY(app().waitForTop<MenuPage>() != nullptr);

    // A stored picture address is shown once the store has been read.
    User user = sl<UserDatabase>().getUser();
    user.photo = app().service().origin() + QStringLiteral("/media/users/1.png");
    sl<UserDatabase>().update(user);
    // A new page is opened because the first one was closed before the address was stored.
    app().navigator().push(new UpdateProfilePage(false));
    page = app().waitForTop<UpdateProfilePage>();
    QVERIFY(page);
    QTRY_COMPARE(page->picture()->source(), ProfilePictureView::Source::storedPhoto);

    // A cancelled choice changes nothing; a chosen file comes first.
    QTemporaryDir dir;
    const QString picture = pictureOfSize(dir, 1000);
    // The answers are used up in order, one for each tap: the empty path is a cancelled choice,
    // the second is the chosen file.
    app().filePicker().answers = {QString(), picture};
    tap(page->picture());
    QCOMPARE(page->picture()->source(), ProfilePictureView::Source::storedPhoto);
    tap(page->picture());
    QCOMPARE(page->picture()->source(), ProfilePictureView::Source::chosenFile);
    QCOMPARE(page->cubit().state().imageFile, picture);
    // Both taps asked the picker, so the unchanged picture after the first one came from the
    // cancelled choice and not from a missed tap.
    QCOMPARE(app().filePicker().calls, 2);
    app().screenshot(QStringLiteral("profile_chosen_picture"));
}

void ProfileTest::initialNameContainingNullIsNotShown() {
    // Covers "null" inside a longer name as well as a name that is exactly "null".
    User user = app().signIn(QStringLiteral("09122220007"), QStringLiteral("annulla"),
                             QStringLiteral("null"));
    app().storeSession(user);
    // Not pushed yet, so the fields can be read while they hold only what the constructor put
    // there.
    auto* page = new UpdateProfilePage(true);
    // Before the store is read, the session's names that contain "null" stay out.
    QCOMPARE(page->firstNameField()->text(), QString());
    QCOMPARE(page->lastNameField()->text(), QString());
    app().navigator().push(page);
    // Names from the store are shown as they are, even with "null" in them. They arrive after the
    // page opens, hence the polling.
    QTRY_COMPARE(page->firstNameField()->text(), QStringLiteral("annulla"));
    QCOMPARE(page->lastNameField()->text(), QStringLiteral("null"));
}

void ProfileTest::failedSaveKeepsTheForm() {
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220008"), true, false);
    QVERIFY(page);
    ToastLog toasts(&app().window());
    QTemporaryDir dir;
    const QString picture = pictureOfSize(dir, 1000);
    app().filePicker().answers = {picture};
    tap(page->picture());
    // The fault is limited to one PATCH on this path, so the second save below gets a normal
    // answer.
    QVERIFY(app().service().injectFault(
        {{"path", kUserInfo}, {"method", "PATCH"}, {"status", 500}, {"count", 1}}));
    fillAndSave(page, QStringLiteral("نرگس"), QStringLiteral("کریمی"));
    QTRY_COMPARE(toasts.warnings(), QStringList{R::strings().failure.serverSideProblem});
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(page->firstNameField()->text(), QStringLiteral("نرگس"));
    QCOMPARE(page->cubit().state().imageFile, picture);
    QCOMPARE(page->picture()->source(), ProfilePictureView::Source::chosenFile);
    // The store still has the name from the sign-in; a failed save writes nothing to it.
    QCOMPARE(sl<UserDatabase>().getUser().firstName, QStringLiteral("سارا"));
    // The button works again.
    tap(page->saveButton());
    // Nothing was typed again, so the new last name in the store comes from the form that was
    // kept.
    QVERIFY(app().waitForTop<MenuPage>() != nullptr);
    QCOMPARE(sl<UserDatabase>().getUser().lastName, QStringLiteral("کریمی"));
}

void ProfileTest::pageClosedDuringSaveIsSafe() {
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220009"), true, false);
    QVERIFY(page);
    // The answer is held back for 600 ms, which leaves time to close the page while the save is
    // under way.
    QVERIFY(app().service().injectFault(
        {{"path", kUserInfo}, {"method", "PATCH"}, {"delay_ms", 600}, {"count", 1}}));
    fillAndSave(page, QStringLiteral("نرگس"), QStringLiteral("کریمی"));
    QVERIFY(page->isLoading());
    // Becomes null when the page is deleted, which may happen some time after the pop. From here
    // on, page itself must not be used.
    QPointer<UpdateProfilePage> guard(page);
    app().navigator().pop();
    QTRY_VERIFY(guard.isNull());
    // Longer than the 600 ms delay, so the answer has come in before the checks below.
    QTest::qWait(900);
    // The late answer must not navigate: another pop or a second menu would change the depth or
    // the top page.
    QCOMPARE(app().navigator().depth(), 1);
    QVERIFY(qobject_cast<MenuPage*>(app().navigator().top()) != nullptr);
    // The answer came after the page had gone: this computer keeps what the service has.
    QCOMPARE(sl<UserDatabase>().getUser().firstName, QStringLiteral("نرگس"));
    QCOMPARE(sl<LoggedInUserCubit>().state().user->lastName, QStringLiteral("کریمی"));
}

void ProfileTest::longNamesWrapOntoUpToThreeLines() {
    UpdateProfilePage* page = openProfile(QStringLiteral("09122220010"), true, false);
    QVERIFY(page);
    UpdateProfileTextField* first = page->firstNameField();
    UpdateProfileTextField* last = page->lastNameField();
    // Waits for the stored names to arrive; loaded later, they could overwrite the text set below
    // and spoil the heights.
    QTRY_COMPARE(first->text(), QStringLiteral("سارا"));
    const int oneLine = first->height();
    QCOMPARE(last->height(), oneLine);

    // A longer and longer name: the field grows a line at a time, to three lines.
    QList<int> heights{oneLine};
    QString name = QStringLiteral("سارا");
    // Each round adds 11 characters, 440 in all, to push the name well past three lines and show
    // that the growth stops.
    for (int words = 0; words < 40; ++words) {
        name += QStringLiteral(" عبدالرحمان");
        first->setText(name);
        // Lets the layout apply the new height before it is read.
        QCoreApplication::processEvents();
        if (first->height() != heights.last()) {
            heights.append(first->height());
        }
    }
    // Exactly three entries: one, two and three lines.
    QCOMPARE(heights.size(), 3);
    QVERIFY2(
        heights[1] > heights[0] && heights[2] > heights[1],
        qPrintable(QStringLiteral("%1 %2 %3").arg(heights[0]).arg(heights[1]).arg(heights[2])));
    // The limit is on the height alone; the text is not cut.
    QCOMPARE(first->text(), name);
    QCOMPARE(last->height(), oneLine);  // the other field keeps its size
    app().screenshot(QStringLiteral("profile_long_name"));

    // Shorter again: back to one line.
    first->setText(QStringLiteral("سارا"));
    QCoreApplication::processEvents();
    QCOMPARE(first->height(), oneLine);

    // Enter is still the keyboard action, never a line break; pasted line breaks
    // become spaces.
    app().window().activateWindow();
    // hasFocus is true only in the active window, so the focus check below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&app().window()));
    typeInto(first->editor(), QStringLiteral(" نو"));
    QTest::keyClick(first->editor(), Qt::Key_Return);
    QVERIFY(last->editor()->hasFocus());
    QCOMPARE(first->text(), QStringLiteral("سارا نو"));
    // Two kinds of line break: the lone \n and the pair \r\n each become one space, so the result
    // ends in one space and not two.
    QGuiApplication::clipboard()->setText(QStringLiteral("احمدی\nنژاد\r\n"));
    last->setText(QString());
    // Pastes with the keyboard shortcut, so the text passes through the editor's own paste
    // handling and not through setText.
    QTest::keyClick(last->editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(last->text(), QStringLiteral("احمدی نژاد "));
    QCOMPARE(last->text(), QStringLiteral("احمدی نژاد "));
    // Enter in the last field submits the form, as its button does.
    QTest::keyClick(last->editor(), Qt::Key_Enter);
    QVERIFY(page->isLoading());
    // The space left at the end by the paste is trimmed before saving.
    QTRY_COMPARE(sl<UserDatabase>().getUser().lastName, QStringLiteral("احمدی نژاد"));
}
