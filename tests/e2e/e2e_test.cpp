// The program as a person uses it: the kolora executable against the development
// service, steered through its own widgets. The functions run in order and carry
// on from each other: signing in, the profile, the download, filtering and editing
// a word, sending the change and its review, signing out and in, and a restart.

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "e2e/driven_steps.h"
#include "e2e/kolora_process.h"
#include "support/dev_service_process.h"

namespace {

// The one account of the run: both sign-ins and the direct read from the service use it, so they
// see the same names and suggestions.
const QString kPhone = QStringLiteral("09127770001");
const QString kFirstName = QStringLiteral("سارا");
const QString kLastName = QStringLiteral("احمدی");
const QString kCardiology = QStringLiteral("قلب و عروق");
// Stored with an Arabic kaf; the filter is typed with the Persian one.
const QString kWord = QStringLiteral("سكته قلبی");
const QString kFilter = QStringLiteral("سکته");
const QString kOtherWord = QStringLiteral("فشار خون بالا");
// Typed once, in the edit test; the later tests compare against it after the sign-out and after
// the restart.
const QString kNewDescription = QStringLiteral("مرگ بخشی از عضله قلب؛ متن ویرایش شده در آزمون");
const QString kNotSent = QStringLiteral("وضعیت: ارسال نشده");
const QString kUnderReview = QStringLiteral("وضعیت: در دست بررسی");
const QString kAccepted = QStringLiteral("وضعیت: تایید شده");

QJsonObject byText(const QString& text) {
    return {{"text", text}};
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() first and
// cleanupTestCase() last. Each test starts on the page the one before it left open, so moving,
// removing or running one alone breaks those that follow. A failed test does not stop the later
// ones, so the first failure is the one to read.
class EndToEndTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void signsInWithTheServiceCodeAndCompletesTheProfile();
    void downloadsCategoriesAndFiltersAWordList();
    void editsAWordThatTheListThenShows();
    void sendsTheChangeAndSeesItsReview();
    void signsOutAndInWithTheWordsKept();
    void findsEverythingAsLeftAfterARestart();

  private:
    void startProgram();
    void openSuggestions();
    void openCardiology();
    void openWord(const QString& filter, const QString& word);
    QString readDescriptionOf(const QString& word);
    QJsonArray suggestionsOnService();

    // Members are destroyed in reverse order: the program goes first, then its folder, and the
    // service last, so neither is taken away while the program object still exists.
    DevServiceProcess service_;
    std::unique_ptr<QTemporaryDir> folder_;
    // Kept for the whole run so that a restart opens the same folder and service as the first
    // start.
    KoloraProcess::Setup setup_;
    std::unique_ptr<KoloraProcess> app_;
};

// The service has to be running before its address and CA file go into the setup. When a check
// fails here, Qt Test skips the test functions.
void EndToEndTest::initTestCase() {
    QVERIFY2(service_.start(), qPrintable(service_.errorString()));
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    const auto setup = KoloraProcess::Setup::inFolder(
        folder_->path(), service_.baseUrl().toString(), service_.caFile());
    QVERIFY(setup.has_value());
    setup_ = *setup;
    startProgram();
}

// Runs after a failed initTestCase() too, when app_ may still be null. The program is ended before
// the service it talks to.
void EndToEndTest::cleanupTestCase() {
    if (app_) {
        app_->quit();
    }
    app_.reset();
    service_.stop();
}

// Replaces the process object, so a program that is still running has to be quit before this is
// called.
void EndToEndTest::startProgram() {
    app_ = std::make_unique<KoloraProcess>();
    QVERIFY2(app_->start(setup_), qPrintable(app_->errorString()));
}

void EndToEndTest::signsInWithTheServiceCodeAndCompletesTheProfile() {
    QVERIFY2(app_->waitForTop("LoginPage"), qPrintable(app_->topPage()));
    app_->screenshot("01_login");
    DrivenSteps::signInOnLoginPage(*app_, service_, kPhone);
    QVERIFY(!QTest::currentTestFailed());

    // A new account asks for its names first.
    DrivenSteps::completeProfile(*app_, kFirstName, kLastName);
    QVERIFY(!QTest::currentTestFailed());
    app_->skipTourIfShown();
    app_->screenshot("04_menu_empty");
    // Nothing downloaded yet: the menu offers the download.
    QVERIFY(!app_->showsText(kCardiology));
}

void EndToEndTest::downloadsCategoriesAndFiltersAWordList() {
    DrivenSteps::downloadEveryCategory(*app_);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(app_->send({{"cmd", "key"}, {"class", "CategoriesPage"}, {"key", "Esc"}})
                .value("ok")
                .toBool());
    QVERIFY2(app_->waitForTop("MenuPage"), qPrintable(app_->topPage()));
    QVERIFY(app_->waitForText(kCardiology));
    app_->screenshot("06_menu");

    openCardiology();
    app_->skipTourIfShown();
    // The other word must be seen before filtering; otherwise its absence afterwards would prove
    // nothing.
    QVERIFY(app_->waitForText(kOtherWord));
    QVERIFY(app_->type({{"class", "QLineEdit"}}, kFilter));
    // Both conditions are tested on one answer, so they hold for the same moment. The match is on
    // the stored spelling, which differs from the typed filter in its kaf.
    QVERIFY(app_->sendUntil({{"cmd", "texts"}}, [](const QJsonObject& a) {
        const QJsonArray texts = a.value("texts").toArray();
        return texts.contains(kWord) && !texts.contains(kOtherWord);
    }));
    app_->screenshot("07_filtered");
}

void EndToEndTest::editsAWordThatTheListThenShows() {
    QVERIFY(app_->click(byText(kWord)));
    QVERIFY(app_->waitForTop("EditDictionaryPage"));
    app_->skipTourIfShown();
    // The same button is clicked twice: here before typing, to begin editing, and again below to
    // save, which leads back to the list.
    QVERIFY(app_->click({{"name", "editSaveButton"}}));
    QVERIFY(app_->type({{"name", "wordDescription"}}, kNewDescription));
    app_->screenshot("08_editing");
    QVERIFY(app_->click({{"name", "editSaveButton"}}));
    QVERIFY(app_->waitForTop("ListDictionariesPage"));
    QVERIFY(app_->waitForText(kWord));
    // The page is opened anew from the menu for this, so the text compared is not what was left in
    // the edited field.
    QCOMPARE(readDescriptionOf(kWord), kNewDescription);
}

void EndToEndTest::sendsTheChangeAndSeesItsReview() {
    openSuggestions();
    QVERIFY2(app_->waitForText(kWord), qPrintable(app_->texts().join(" | ")));
    QVERIFY(app_->showsText(kNotSent));
    app_->screenshot("09_suggestions_not_sent");
    QVERIFY(app_->click(byText(QStringLiteral("ارسال"))));
    QVERIFY(app_->waitForText(kUnderReview));
    QVERIFY(!app_->showsText(kNotSent));

    // One word was edited and sent, so exactly one suggestion is expected; a failed request gives
    // an empty array and fails here as well.
    const QJsonArray sent = suggestionsOnService();
    QCOMPARE(sent.size(), 1);
    const QJsonObject suggestion = sent.first().toObject();
    QCOMPARE(suggestion.value("name").toString(), kWord);
    // Starting from 0 means the check for 200 passes only if the call has filled in a status.
    int status = 0;
    // The id goes through a QVariant because QJsonValue::toString() gives an empty string for a
    // number; this way a numeric id and a text id both end up in the path.
    service_.dev("POST",
                 QStringLiteral("/dev/suggestions/%1/review")
                     .arg(suggestion.value("id").toVariant().toString()),
                 {{"decision", "accept"}}, &status);
    QCOMPARE(status, 200);

    // Opened again, the list reads the review from the service.
    QVERIFY(app_->send({{"cmd", "key"}, {"class", "ListSuggestionsPage"}, {"key", "Esc"}})
                .value("ok")
                .toBool());
    QVERIFY(app_->waitForTop("MenuPage"));
    openSuggestions();
    QVERIFY2(app_->waitForText(kAccepted), qPrintable(app_->texts().join(" | ")));
    app_->screenshot("10_suggestions_accepted");
}

// Begins on the suggestions page, where the previous test ended, and leaves the menu on top for
// the restart test.
void EndToEndTest::signsOutAndInWithTheWordsKept() {
    QVERIFY(app_->send({{"cmd", "key"}, {"class", "ListSuggestionsPage"}, {"key", "Esc"}})
                .value("ok")
                .toBool());
    QVERIFY(app_->waitForTop("MenuPage"));
    QVERIFY(app_->click({{"accessible", QStringLiteral("منو")}}));
    QVERIFY(app_->click(byText(QStringLiteral("خروج از حساب کاربری"))));
    // The question is optional: if no such text shows within 2 seconds the test goes on, and the
    // wait for the login page decides whether the sign-out worked.
    if (app_->waitForText(QStringLiteral("تایید"), 2000)) {
        app_->screenshot("11_sign_out_question");
        QVERIFY(app_->click(byText(QStringLiteral("تایید"))));
    }
    QVERIFY2(app_->waitForTop("LoginPage"), qPrintable(app_->topPage()));

    DrivenSteps::signInOnLoginPage(*app_, service_, kPhone);
    QVERIFY(!QTest::currentTestFailed());
    // The account has its names now: straight to the menu, the words still there.
    QVERIFY2(app_->waitForTop("MenuPage"), qPrintable(app_->topPage()));
    QVERIFY(app_->waitForText(kCardiology));
    QCOMPARE(readDescriptionOf(kWord), kNewDescription);
}

void EndToEndTest::findsEverythingAsLeftAfterARestart() {
    // The first process must have ended before a second one starts on the same folder. No sign-in
    // follows: reaching the menu directly shows that the session was kept.
    QVERIFY(app_->quit());
    startProgram();
    QVERIFY2(app_->waitForTop("MenuPage"), qPrintable(app_->topPage()));
    QVERIFY(app_->waitForText(kCardiology));
    app_->screenshot("12_menu_after_restart");
    QCOMPARE(readDescriptionOf(kWord), kNewDescription);
    openSuggestions();
    QVERIFY2(app_->waitForText(kAccepted), qPrintable(app_->texts().join(" | ")));
    QVERIFY(!app_->showsText(kNotSent));
}

// Needs the menu page on top. A failed check here only returns to the calling test, which then
// fails at its own wait for a text.
void EndToEndTest::openSuggestions() {
    QVERIFY(app_->waitForTop("MenuPage"));
    QVERIFY(app_->click({{"accessible", QStringLiteral("منو")}}));
    app_->skipTourIfShown(800);
    QVERIFY(app_->click(byText(QStringLiteral("ارسال تغییرات"))));
    QVERIFY(app_->waitForTop("ListSuggestionsPage"));
    app_->skipTourIfShown();
}

void EndToEndTest::openCardiology() {
    // The menu may still be laying out its tiles after a return: tap again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Up to three taps, each followed by a wait of at most 4 seconds. A click that itself
        // fails ends the attempts at once.
        QVERIFY(app_->click(byText(kCardiology)));
        if (app_->waitForTop("ListDictionariesPage", 4000)) {
            return;
        }
    }
    QFAIL(qPrintable("the word list did not open; top: " + app_->topPage()));
}

// Starts from the menu and leaves the edit page open over the word list; going back is up to the
// caller.
void EndToEndTest::openWord(const QString& filter, const QString& word) {
    openCardiology();
    app_->skipTourIfShown(500);
    QVERIFY(app_->type({{"class", "QLineEdit"}}, filter));
    QVERIFY(app_->waitForText(word));
    QVERIFY(app_->click(byText(word)));
    QVERIFY(app_->waitForTop("EditDictionaryPage"));
    app_->skipTourIfShown(500);
}

// Opens `word` from the menu's cardiology list, reads its description and goes
// back to the menu.
QString EndToEndTest::readDescriptionOf(const QString& word) {
    // Works from the word list as well as from the menu, since saving an edit ends on the list.
    if (app_->topPage() == "ListDictionariesPage") {
        app_->send({{"cmd", "key"}, {"class", "ListDictionariesPage"}, {"key", "Esc"}});
    }
    if (!app_->waitForTop("MenuPage")) {
        // QVERIFY cannot be used in a function that returns a value, so the failure is returned as
        // a text that no description equals, and the caller's QCOMPARE prints it.
        return QStringLiteral("<not on the menu>");
    }
    openWord(kFilter, word);
    const QString text =
        app_->send({{"cmd", "read"}, {"name", "wordDescription"}}).value("text").toString();
    // Two pages have to be closed, the word and then the list. The wait between them keeps the
    // second key from being sent before the list is on top.
    app_->send({{"cmd", "key"}, {"class", "EditDictionaryPage"}, {"key", "Esc"}});
    app_->waitForTop("ListDictionariesPage");
    app_->send({{"cmd", "key"}, {"class", "ListDictionariesPage"}, {"key", "Esc"}});
    app_->waitForTop("MenuPage");
    return text;
}

// The user's suggestions as the service lists them, read with a session of its own.
QJsonArray EndToEndTest::suggestionsOnService() {
    const QString token = service_.signIn(kPhone);
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(service_.origin() + QStringLiteral("/api/dictionaries/suggestions/paginated")));
    // The service's CA is added to a copy of the default configuration, so it is accepted for this
    // request only and the system's own CAs stay in place.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(service_.caFile()));
    request.setSslConfiguration(tls);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // get() returns before the answer is there, so an event loop has to run. If the reply had
    // already finished, its signal would be past and exec() would never return.
    if (!reply->isFinished()) {
        loop.exec();
    }
    // An error or a body that is not JSON gives an empty array here rather than a failure of its
    // own.
    const QJsonArray results =
        QJsonDocument::fromJson(reply->readAll()).object().value("results").toArray();
    delete reply;
    return results;
}

// The widgets live in the kolora process; this one needs only a QCoreApplication, for its event
// loop and network access.
QTEST_GUILESS_MAIN(EndToEndTest)
#include "e2e_test.moc"
