/*
 * Drives the look-up controller against a running test service and the real main window, from the
 * preparing of the words to the page that opens. Most cases store a session, push a page and then
 * build the controller, because the page on top decides what a press on the popup leads to. The
 * start-up cases build it in its delayed mode instead and watch when the words become ready.
 * Results are read from signals, the navigator and the prepared index, with waits that let the
 * event loop run.
 */
#include "lookup_controller_test.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "api_service/category_repository.h"
#include "app/lookup_controller.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "jobs/category_download_job.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/login/ui/login_page.h"
#include "page/lookup_popup/lookup_popup.h"
#include "page/menu_page/menu_page.h"
#include "page/splash_screen_page/splash_screen.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "support/service_answers.h"
#include "support/ui_actions.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"
#include "words/downloaded_words.h"
#include "words/loaded_words.h"

namespace {

// A word of the development service's own categories.
const QString kWord = QStringLiteral("آسپرین");

// Downloads every category of the service, as the download screen does it.
qsizetype downloadThroughTheJob() {
    // A failed request counts as an empty list, so the function returns 0 and the caller's check
    // for more than 0 reports it.
    const QList<Category> categories =
        answerOf(sl<CategoryRepository>().getCategories()).value_or(QList<Category>());
    const std::vector<Category> all(categories.begin(), categories.end());
    CategoryDownloadJob& job = sl<CategoryDownloadJob>();
    job.startAll(all, std::make_shared<const std::vector<Category>>(all));
    // The job works while events are processed, so this waits up to 30 seconds for it to go idle.
    // The number returned is that of the categories listed, which is why the caller also looks at
    // the index.
    spinUntil([&] { return !job.anyRunning(); }, 30000);
    return categories.size();
}

}  // namespace

LookupControllerTest::LookupControllerTest() = default;

LookupControllerTest::~LookupControllerTest() = default;

// The controller was built on the harness's window, so it goes before the harness ends the case.
void LookupControllerTest::cleanup() {
    lookup.reset();
    app.endCase();
}

// The spy can be attached only once the controller exists, so this counts on the signal arriving
// later, from the event loop. Had the words been prepared inside the constructor, the wait would
// run out after 20 seconds and return false.
bool LookupControllerTest::makeController() {
    lookup = std::make_unique<LookupController>(app.window());
    QSignalSpy prepared(lookup.get(), &LookupController::wordsPrepared);
    return prepared.wait(20000);
}

// The signal may come while the look-up is being launched or afterwards. The count catches the
// first case; wait() alone would miss it, since it returns true only for a new emission.
bool LookupControllerTest::lookUp(const QString& copied) {
    QSignalSpy shown(lookup.get(), &LookupController::shown);
    launch(lookup.get(), lookup->lookUp(copied, QPoint(300, 300)));
    return shown.count() > 0 || shown.wait(10000);
}

void LookupControllerTest::askingBeforeSigningInSaysToSignInFirst_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("search");
    QTest::newRow("the word, on the sign-in page") << "login" << false;
    QTest::newRow("the word search, on the sign-in page") << "login" << true;
    QTest::newRow("the word, on a new account's names") << "profile" << false;
}

void LookupControllerTest::askingBeforeSigningInSaysToSignInFirst() {
    QFETCH(QString, first);
    QFETCH(bool, search);
    // A session is stored even though a sign-in or profile page is put on top, so the refusal
    // checked below happens with an account at hand.
    app.storeSession(app.signIn(QStringLiteral("09127770037")));
    app.downloadEveryCategory();
    // The cast gives both branches one type: pointers to two unrelated page classes have no common
    // type for the conditional operator.
    QWidget* page = first == QLatin1String("login") ? static_cast<QWidget*>(new LoginPage)
                                                    : new UpdateProfilePage(true);
    app.navigator().push(page);
    QVERIFY(makeController());
    app.window().hide();  // in the tray
    // The search rows copy text that matches no word, since the search button belongs to the
    // popup's empty answer.
    QVERIFY(lookUp(search ? QStringLiteral("واژه‌ای که نیست") : kWord));

    LookupPopup* popup = lookup->popup();
    (search ? popup->searchButton() : popup->openButton())->click();
    QVERIFY(spinUntil([&] { return app.window().isVisible(); }));
    QVERIFY(!popup->isVisible());
    // The page the user was on stays, with the reason nothing opened.
    QCOMPARE(app.navigator().depth(), 1);
    // Comparing the pointer shows that the very same page stayed, not a new one of its kind.
    QCOMPARE(app.navigator().top(), page);
    QVERIFY(currentToast());
    QCOMPARE(currentToast()->text(), LookupController::kSignInFirst);
    app.screenshot(QStringLiteral("lookup_sign_in_first"));
}

void LookupControllerTest::openingAWordWhenSignedInShowsItsPage() {
    app.storeSession(app.signIn(QStringLiteral("09127770038")));
    app.downloadEveryCategory();
    app.navigator().push(new MenuPage);
    QVERIFY(makeController());
    app.window().hide();
    QVERIFY(lookUp(kWord));
    lookup->popup()->openButton()->click();
    QVERIFY(spinUntil([&] { return app.window().isVisible(); }));
    auto* opened = app.waitForTop<EditDictionaryPage>();
    QVERIFY(opened);
    // The menu stays underneath and the word's page is the second level.
    QCOMPARE(app.navigator().depth(), 2);
    // Another notice may be showing; just the sign-in one is ruled out.
    QVERIFY(!currentToast() || currentToast()->text() != LookupController::kSignInFirst);
}

void LookupControllerTest::atStartUpWordsArePreparedOnceTheSplashHasGivenWay() {
    app.storeSession(app.signIn(QStringLiteral("09127770040")));
    app.downloadEveryCategory();
    app.navigator().push(new SplashScreen);
    lookup = std::make_unique<LookupController>(app.window(),
                                                LookupController::FirstPreparation::afterStartUp);
    // Where the window was when the words were ready: past the splash, on the menu.
    auto topWhenPrepared = std::make_shared<QString>();
    // The string is shared with the handler because the controller lives until cleanup(). If a
    // check fails and the function returns early, a late signal still writes to valid memory.
    connect(lookup.get(), &LookupController::wordsPrepared, this, [this, topWhenPrepared] {
        QWidget* top = app.navigator().top();
        *topWhenPrepared = top ? QString::fromLatin1(top->metaObject()->className()) : "none";
    });
    QVERIFY(app.waitForTop<MenuPage>() != nullptr);
    // An empty string means the signal has not come yet, so the handler writes "none" when there
    // is no page on top.
    QVERIFY(spinUntil([&] { return !topWhenPrepared->isEmpty(); }, 20000));
    QCOMPARE(*topWhenPrepared, QStringLiteral("MenuPage"));
    std::shared_ptr<const LoadedWords> words = lookup->words().prepared();
    QVERIFY(words && words->index().size() > 0);
}

void LookupControllerTest::atStartUpWordsArePreparedEvenWhileTheSplashStays() {
    app.storeSession(app.signIn(QStringLiteral("09127770042")));
    app.downloadEveryCategory();
    // The service refuses the refresh: the splash stays with its warning.
    QVERIFY(app.service().injectFault(
        {{"path", "/api/user/info"}, {"method", "PATCH"}, {"status", 500}, {"count", 1}}));
    auto* splash = new SplashScreen;
    app.navigator().push(splash);
    lookup = std::make_unique<LookupController>(app.window(),
                                                LookupController::FirstPreparation::afterStartUp);
    QSignalSpy prepared(lookup.get(), &LookupController::wordsPrepared);
    // The splash does not give way here, so the wait covers the whole start-up limit plus ten
    // seconds for reading and indexing the words.
    QVERIFY(prepared.wait(int(LookupController::kStartUpLimit.count()) + 10000));
    // With the splash still on top, the words cannot have been prepared because it left.
    QCOMPARE(app.navigator().top(), splash);
    QVERIFY(lookup->words().prepared() && lookup->words().prepared()->index().size() > 0);
}

void LookupControllerTest::wordsArePreparedBeforeTheFirstPressAndAfterADownload() {
    app.storeSession(app.signIn(QStringLiteral("09127770039")));
    // Nothing downloaded yet: an empty index is ready.
    QVERIFY(makeController());
    std::shared_ptr<const LoadedWords> empty = lookup->words().prepared();
    QVERIFY(empty);
    QCOMPARE(empty->index().size(), 0);

    // A download gets the words indexed again before anyone presses the keys.
    QSignalSpy prepared(lookup.get(), &LookupController::wordsPrepared);
    // The spy is already in place because the helper processes events while it waits, so the new
    // index may be announced before it returns. The next line therefore accepts a signal already
    // counted.
    QVERIFY(downloadThroughTheJob() > 0);
    QVERIFY(prepared.count() > 0 || prepared.wait(20000));
    std::shared_ptr<const LoadedWords> downloaded = lookup->words().prepared();
    QVERIFY(downloaded && downloaded->index().size() > 0);

    // The press uses what was prepared: nothing is read or indexed again.
    QVERIFY(lookUp(kWord));
    QCOMPARE(lookup->popup()->nameLabel()->text(), kWord);
    // This compares shared pointers, so it holds only if the press left the same index object in
    // place; a rebuilt one with equal words would fail.
    QCOMPARE(lookup->words().prepared(), downloaded);
}
