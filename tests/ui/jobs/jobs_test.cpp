/*
 * Runs background jobs (downloading a category, sending or dropping suggestions, saving the
 * profile, sending and deleting comments) and checks that each ends whole when its page, session
 * or window goes away under it. A table of scenarios supplies the steps: prepare signs in and
 * fills the shared start data, begin opens a page and starts the job, waiting confirms it is held,
 * disrupt takes the page away and releases the job, and check reads the store and the service's
 * request counts. Checks run after jobsEnded holds, because they look at final results. Three
 * further tests cover a refresh during a download, pages reopened over running jobs, and a refused
 * session whose box is locked.
 */
#include "jobs_test.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <mutex>

#include "api_service/category_repository.h"
#include "api_service/clients/api_call_abandoned.h"
#include "api_service/comment_repository.h"
#include "api_service/dictionary_repository.h"
#include "api_service/user_repository.h"
#include "app/main_window.h"
#include "core/off_thread.h"
#include "core/service_locator.h"
#include "database/box_store/box_store.h"
#include "database/box_store/file_lock.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/category_download_commit.h"
#include "database/comment_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "database/download_journal_database.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "jobs/category_download_job.h"
#include "jobs/comment_job.h"
#include "jobs/job_tracker.h"
#include "jobs/profile_save_job.h"
#include "jobs/suggestion_send_job.h"
#include "page/categories/categories_cubit.h"
#include "page/categories/categories_page.h"
#include "page/edit_dictionary_page/edit_dictionary_cubit.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/list_suggestions_page/list_suggestions_cubit.h"
#include "page/list_suggestions_page/list_suggestions_page.h"
#include "page/login/ui/login_page.h"
#include "page/splash_screen_page/splash_screen.h"
#include "page/update_profile/update_profile_cubit.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/service_answers.h"
#include "support/ui_actions.h"
#include "widget/dialogs/alert_dialog_simple.h"

namespace {

// The ways a job loses its page. The value also reaches each scenario's check, since a refused
// session leaves a different end state for the profile and comment jobs.
enum class Disruption { pageClosed, sessionRefused, windowClosed };

const QString kCardiology = QStringLiteral("قلب و عروق");
const QString kSendPath = QStringLiteral("/api/dictionaries/suggestions/send");
// Stands for a save from long ago: it makes the category show as due for an update, and a finished
// download must have replaced it.
const QString kOldSave = QStringLiteral("2000-01-01 00:00:00.000");
const QString kCommentText = QStringLiteral("یادداشتی برای آزمون کارها");
// How long a held answer takes. It has to outlast the opening of the page and the start of the
// disruption, or the job would be over before anything happened to it.
constexpr int kHoldMs = 1500;

UiHarness* harness = nullptr;
// Raised by each prepare, so no two cases in a run share a user or a deletedText.
int phoneNumber = 0;

// Counts requests to the path whatever their method, since the counts were last cleared. A path
// not asked for is missing from the object and reads as 0.
int requestsTo(const QString& path) {
    return harness->service()
        .dev("GET", QStringLiteral("/dev/requests"))
        .object()["paths"]
        .toObject()[path]
        .toInt();
}

// Holds back one matching request. Arm it just before the request it is meant for, because an
// earlier one with the same path and method would use it up.
void delay(const QString& path, const QString& method, int ms = kHoldMs) {
    harness->service().injectFault(
        QJsonObject{{"path", path}, {"method", method}, {"delay_ms", ms}, {"count", 1}});
}

// What every case starts from: a signed-in user, cardiology downloaded long ago, and one
// local edit of its first word kept as a suggestion.
struct Start {
    Category category;
    QList<Dictionary> words;  // as stored
    QList<Dictionary> fromService;
    DictionarySuggestion kept;
};
// Filled anew by prepare. The scenario lambdas read it when they run and must not capture its
// values, because the scenarios are built once, before the first case has prepared anything.
Start start;

// The order matters: the session comes first because the service calls need it, the download is
// stored before the edit is made on it, and the request counts are cleared last.
void prepare() {
    harness->beginCase();
    // The counter is padded to seven digits, so the first case signs in as 09150000001 and the
    // second as 09150000002.
    harness->storeSession(
        harness->signIn(QStringLiteral("0915%1").arg(++phoneNumber, 7, 10, QChar('0'))));
    start = Start();
    for (const Category& c :
         answerOf(sl<CategoryRepository>().getCategories()).value_or(QList<Category>())) {
        if (c.title == kCardiology) {
            start.category = c;
        }
    }
    start.fromService =
        answerOf(sl<DictionaryRepository>().getDictionariesOfCategory(start.category))
            .value_or(QList<Dictionary>());
    // The old date goes into a copy; start.category stays as the service gave it.
    Category saved = start.category;
    saved.savedInDatabaseAt = kOldSave;
    QList<Dictionary> words = start.fromService;
    CategoryDownloadCommit::store(saved, words);
    DictionaryDatabase box(start.category);
    Dictionary edited = words.first();
    edited.description = QStringLiteral("شرحی که کاربر نوشت");
    const Dictionary stored = box.update(edited);
    // The suggestion is recorded from both the stored edit and the word as it was before.
    sl<DictionarySuggestionDatabase>().recordEdit(stored, words.first());
    // Read back after the edit, so the first word here carries the user's description while
    // start.fromService still has the service's.
    start.words = box.BaseDatabase<Dictionary>::getAll();
    start.kept = sl<DictionarySuggestionDatabase>().getAll().value(0);
    // Clears what the preparation itself asked for, so that checks for exactly one request, or
    // none, count the case alone.
    harness->service().dev("DELETE", QStringLiteral("/dev/requests"));
}

// Puts a plain page underneath first, so the page under test is not the last one on the stack.
// Callers check the result for null.
template <class P>
P* open(P* page) {
    harness->navigator().push(new Page);
    harness->navigator().push(page);
    return harness->waitForTop<P>();
}

// A 401 answered to another call: the session ends and a new splash takes every page's place.
QCoro::Task<> callRefused() {
    // The refusal ends this call with an exception. It is expected here and stops at the catch,
    // since nobody awaits the task.
    try {
        QCoro::Task<ApiResult<User>> call = sl<UserRepository>().getUser();
        co_await std::move(call);
    } catch (const ApiCallAbandoned&) {
    }
}

// Takes the page away while the job is held, then lets the job go on. The window case calls
// release itself and returns early, so release runs once in each case.
void disrupt(Disruption how, const std::function<void()>& release) {
    switch (how) {
        case Disruption::pageClosed:
            harness->navigator().pushAndRemoveAll(new Page);
            break;
        case Disruption::sessionRefused:
            // Limited to GET because the profile job saves with PATCH on this same path, and that
            // request must not be the one refused.
            harness->service().injectFault(QJsonObject{
                {"path", "/api/user/info"}, {"method", "GET"}, {"status", 401}, {"count", 1}});
            (void)callRefused();
            // Either page will do: the splash may already have given way to the sign-in page by
            // the time this looks.
            spinUntil([] {
                QWidget* top = harness->navigator().top();
                return qobject_cast<SplashScreen*>(top) || qobject_cast<LoginPage*>(top);
            });
            break;
        case Disruption::windowClosed:
            // The user closes the window and chooses to wait for the running job; the window
            // goes once it ended, and the exit waits as the program's does.
            harness->window().close();
            // Without a question the window simply closes, so the answer is given just when one is
            // showing.
            if (AlertDialogSimple* question = AlertDialogSimple::showing(&harness->window())) {
                QCOMPARE(question->title(), MainWindow::kJobsRunning);
                QCOMPARE(question->buttons().first()->text(), MainWindow::kWait);
                question->buttons().first()->click();
            }
            // Must come before the wait below: the window stays until the job has ended, and a job
            // held by heldWordBox cannot end until it is released.
            release();
            QVERIFY(spinUntil([] { return harness->window().isHidden(); }, 30000));
            JobTracker::instance().waitForAll(JobTracker::kExitLimit);
            return;
    }
    release();
}

// Both counts must reach zero, as tracked jobs and work on other threads are counted separately.
bool jobsEnded() {
    return JobTracker::instance().running() == 0 && OffThread::running() == 0;
}

// ---- the jobs ------------------------------------------------------------------------------

struct Scenario {
    QString job;
    // Each point gives one test row for each disruption, and is handed to begin and waiting to
    // tell them where to hold.
    QStringList points;
    // Arms what keeps the job waiting at the point, opens the page and starts the job there.
    std::function<void(const QString& point)> begin;
    // Whether the job is waiting at the point now.
    std::function<bool(const QString& point)> waiting;
    // Lets it go on.
    std::function<void()> release;
    // What the store and the service hold once the job ended.
    std::function<void(Disruption)> check;
};

// Keeps the download from writing its words at the "save" point. The mutex belongs to the thread
// that locked it, so begin, release and cleanup must all run on the test's thread. Being
// recursive, it lets that thread lock it again while other threads wait.
std::unique_lock<std::recursive_mutex> heldWordBox;

// The stored words must match the service's by name and in order, so a half-written list fails.
// The suggestion from prepare must be gone too, and one category must remain with a new save date.
void checkDownloadWhole() {
    QStringList stored, served;
    for (const Dictionary& w :
         DictionaryDatabase(start.category).BaseDatabase<Dictionary>::getAll()) {
        stored << w.name.value_or(QString());
    }
    for (const Dictionary& w : start.fromService) {
        served << w.name.value_or(QString());
    }
    QCOMPARE(stored, served);
    QVERIFY(sl<DictionarySuggestionDatabase>().getAll().isEmpty());
    const QList<Category> categories = sl<CategoryDatabase>().getAll();
    QCOMPARE(categories.size(), 1);
    QVERIFY(categories.first().savedInDatabaseAt != kOldSave);
    QVERIFY(DownloadJournalDatabase().getAll().isEmpty());
}

// Held at either of two places: "fetch" delays the service's answer, while "save" lets the answer
// in and blocks the write through the word box's lock.
Scenario download() {
    Scenario s;
    s.job = QStringLiteral("download");
    s.points = {QStringLiteral("fetch"), QStringLiteral("save")};
    s.begin = [](const QString& point) {
        if (point == QLatin1String("fetch")) {
            delay(QStringLiteral("/api/categories/%1/dictionaries").arg(*start.category.id),
                  QStringLiteral("GET"));
        } else {
            // Claimed before the page opens, so the box is already held when the download comes to
            // store its words.
            heldWordBox = Boxes::store().claim(DictionaryDatabase::boxNameFor(*start.category.id));
        }
        auto* page = open(new CategoriesPage);
        QVERIFY(page);
        QVERIFY(spinUntil([page] {
            return page->cubit()->state().status == CategoriesStatus::loaded &&
                   !page->showsLoading();
        }));
        const auto& list = *page->cubit()->state().categories;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == start.category.id) {
                QCOMPARE(list[i].state, CategoryState::update);
                // The tap takes the row's index in the list, not the category's id, hence the
                // search by id.
                page->cubit()->onDownloadTap(static_cast<int>(i));
            }
        }
        QVERIFY(!page->cubit()->canPop());
    };
    s.waiting = [](const QString& point) {
        if (point == QLatin1String("fetch")) {
            return sl<CategoryDownloadJob>().isDownloading(*start.category.id);
        }
        // With the box held, work on another thread that needs it cannot finish, so it still
        // counts as running here.
        return OffThread::running() > 0;
    };
    s.release = [] {
        // At the "fetch" point nothing was locked, and unlocking a lock that is not owned throws.
        if (heldWordBox.owns_lock()) {
            heldWordBox.unlock();
        }
    };
    s.check = [](Disruption) { checkDownloadWhole(); };
    return s;
}

// Waits until the list is loaded and not empty, so that the kept suggestion is there before a
// caller taps on it.
ListSuggestionsPage* openSuggestions() {
    auto* page = open(new ListSuggestionsPage);
    if (page) {
        spinUntil([page] {
            return page->cubit().state().status == ListSuggestionsStatus::loaded &&
                   !page->cubit().allSuggestions().isEmpty();
        });
    }
    return page;
}

void checkSentOnce() {
    QVERIFY(sl<DictionarySuggestionDatabase>().getAll().isEmpty());
    QCOMPARE(requestsTo(kSendPath), 1);
}

Scenario sendOne() {
    Scenario s;
    s.job = QStringLiteral("send one");
    s.points = {QStringLiteral("send")};
    s.begin = [](const QString&) {
        delay(kSendPath, QStringLiteral("POST"));
        ListSuggestionsPage* page = openSuggestions();
        QVERIFY(page);
        page->cubit().onSendSuggestionTap(start.kept);
    };
    s.waiting = [](const QString&) { return sl<SuggestionSendJob>().anyRunning(); };
    // Nothing to let go: the delayed answer arrives by itself once its time is up.
    s.release = [] {};
    s.check = [](Disruption) { checkSentOnce(); };
    return s;
}

// Takes everything but the name and the start from sendOne. Prepare keeps a single suggestion, so
// sending all of them also makes one request and the same check holds.
Scenario sendAll() {
    Scenario s = sendOne();
    s.job = QStringLiteral("send all");
    s.begin = [](const QString&) {
        delay(kSendPath, QStringLiteral("POST"));
        ListSuggestionsPage* page = openSuggestions();
        QVERIFY(page);
        page->cubit().sendSuggestions();
    };
    return s;
}

// No request is delayed here, since dropping must not send at all. The job runs for a while on its
// own after the tap, and that is the wait being disrupted.
Scenario drop() {
    Scenario s;
    s.job = QStringLiteral("drop");
    s.points = {QStringLiteral("wait")};
    s.begin = [](const QString&) {
        ListSuggestionsPage* page = openSuggestions();
        QVERIFY(page);
        page->cubit().onDeleteSuggestionTap(start.kept);
    };
    s.waiting = [](const QString&) { return sl<SuggestionSendJob>().anyRunning(); };
    s.release = [] {};
    s.check = [](Disruption) {
        QVERIFY(sl<DictionarySuggestionDatabase>().getAll().isEmpty());
        QCOMPARE(requestsTo(kSendPath), 0);
        // The word keeps the user's change.
        const QList<Dictionary> words =
            DictionaryDatabase(start.category).BaseDatabase<Dictionary>::getAll();
        QCOMPARE(words.size(), start.words.size());
        QCOMPARE(words.first().description, start.words.first().description);
    };
    return s;
}

Scenario profile() {
    Scenario s;
    s.job = QStringLiteral("profile");
    s.points = {QStringLiteral("save")};
    s.begin = [](const QString&) {
        delay(QStringLiteral("/api/user/info"), QStringLiteral("PATCH"));
        auto* page = open(new UpdateProfilePage(false));
        QVERIFY(page);
        page->cubit().onSaveTap([] { return true; }, false, QStringLiteral("نیما"),
                                QStringLiteral("کاظمی"));
    };
    s.waiting = [](const QString&) { return sl<ProfileSaveJob>().running(); };
    s.release = [] {};
    s.check = [](Disruption how) {
        if (how == Disruption::sessionRefused) {
            // The refused session is gone; the late answer does not bring it back.
            QVERIFY(sl<UserDatabase>().isEmpty());
            return;
        }
        QCOMPARE(sl<UserDatabase>().getUser().firstName, QStringLiteral("نیما"));
        QCOMPARE(sl<UserDatabase>().getUser().lastName, QStringLiteral("کاظمی"));
    };
    return s;
}

// A word of cardiology with a service id, as the word list hands it to the edit page.
Dictionary serviceWord() {
    // The second word, because prepare has edited the first.
    return start.words.value(1);
}

EditDictionaryPage* openWord() {
    auto* page = open(new EditDictionaryPage(serviceWord()));
    if (page) {
        // The page's own read of the comments must be over before a caller arms a delay on the
        // same path, or the delay would catch that read instead of the job's.
        spinUntil([page] {
            return page->cubit()->state().status == EditDictionaryStatus::comments_loaded;
        });
    }
    return page;
}

// Reads the comments kept on this computer, not those the service holds.
QList<Comment> keptComments() {
    return sl<CommentDatabase>().getCommentsOfDictionary(serviceWord());
}

bool keptText(const QString& text) {
    for (const Comment& c : keptComments()) {
        if (c.comment == text) {
            return true;
        }
    }
    return false;
}

Scenario commentSend() {
    Scenario s;
    s.job = QStringLiteral("comment send");
    s.points = {QStringLiteral("send"), QStringLiteral("read again")};
    s.begin = [](const QString& point) {
        EditDictionaryPage* page = openWord();
        QVERIFY(page);
        const QString path = QStringLiteral("/api/dictionaries/%1/comment").arg(*serviceWord().id);
        // Send and read share one path and differ by method, so the method picks which half of the
        // job is held.
        delay(path,
              point == QLatin1String("send") ? QStringLiteral("POST") : QStringLiteral("GET"));
        page->cubit()->onSendCommentTap(kCommentText);
        if (point != QLatin1String("send")) {
            // The page's read, the send, and now the job's read, held.
            spinUntil([path] { return requestsTo(path) >= 3; });
        }
    };
    s.waiting = [](const QString&) { return sl<CommentJob>().isRunning(*serviceWord().id); };
    s.release = [] {};
    s.check = [](Disruption how) {
        const QString path = QStringLiteral("/api/dictionaries/%1/comment").arg(*serviceWord().id);
        QVERIFY(requestsTo(path) >= 2);  // the page's read, the send (and the read after it)
        // After a refused session the comment need not be kept here, so just the requests are
        // checked.
        if (how != Disruption::sessionRefused) {
            QVERIFY(keptText(kCommentText));
        }
    };
    return s;
}

// A text of this case's own: the service keeps the comments of earlier cases.
QString deletedText() {
    // The number changes only in prepare, so begin and check of one case get the same text.
    return QStringLiteral("یادداشتی که پاک می‌شود %1").arg(phoneNumber);
}

Scenario commentDelete() {
    Scenario s;
    s.job = QStringLiteral("comment delete");
    s.points = {QStringLiteral("delete")};
    s.begin = [](const QString&) {
        // Written straight through the repository before the page opens, so the page's first read
        // brings it into the store as an existing comment.
        const auto written =
            answerOf(sl<CommentRepository>().sendComment(deletedText(), serviceWord()));
        QVERIFY(written.has_value());
        EditDictionaryPage* page = openWord();
        QVERIFY(page);
        // Without this, finding the text gone at the end would prove nothing.
        QVERIFY(keptText(deletedText()));
        // The path holds the id the service gave the comment, so the delay cannot be armed before
        // the comment is written.
        delay(QStringLiteral("/api/dictionaries/comment/%1").arg(*written->id),
              QStringLiteral("DELETE"));
        harness->service().dev("DELETE", QStringLiteral("/dev/requests"));
        page->cubit()->deleteComment(*written);
    };
    s.waiting = [](const QString&) { return sl<CommentJob>().isRunning(*serviceWord().id); };
    s.release = [] {};
    s.check = [](Disruption) {
        // The service has it no more, and neither has this computer.
        QVERIFY(!keptText(deletedText()));
    };
    return s;
}

// Built on first use and then kept, so the index in a data row still names the same scenario when
// the test runs.
const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all = {download(), sendOne(),     sendAll(),      drop(),
                                              profile(),  commentSend(), commentDelete()};
    return all;
}

}  // namespace

void JobsTest::initTestCase() {
    // Set before anything else, as the helpers above reach the service and the window through this
    // pointer.
    harness = &app_;
    QVERIFY2(app_.startService(), qPrintable(app_.errorString()));
}

void JobsTest::cleanup() {
    // Comes before the wait: after a case that failed early the box may still be locked, and a job
    // blocked on it would use up the whole 30 seconds.
    if (heldWordBox.owns_lock()) {
        heldWordBox.unlock();
    }
    // A job left running would go on into the next case's store and request counts.
    spinUntil(jobsEnded, 30000);
    app_.endCase();
}

// The seven scenarios have nine points between them, and three disruptions each make 27 rows,
// named like "download / fetch / page closed".
void JobsTest::jobEndsWholeWhateverHappensToItsPage_data() {
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("point");
    QTest::addColumn<int>("how");
    const std::pair<Disruption, const char*> ways[] = {
        {Disruption::pageClosed, "page closed"},
        {Disruption::sessionRefused, "401 replaces every page"},
        {Disruption::windowClosed, "window closed"}};
    for (size_t i = 0; i < scenarios().size(); ++i) {
        for (const QString& point : scenarios()[i].points) {
            for (const auto& [how, name] : ways) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 / %2 / %3").arg(scenarios()[i].job, point, name)))
                    << static_cast<int>(i) << point << static_cast<int>(how);
            }
        }
    }
}

void JobsTest::jobEndsWholeWhateverHappensToItsPage() {
    QFETCH(int, scenario);
    QFETCH(QString, point);
    QFETCH(int, how);
    const Scenario& s = scenarios()[static_cast<size_t>(scenario)];
    prepare();
    s.begin(point);
    // A failed check inside begin leaves just that lambda, so the failure has to be looked for
    // here to stop the case.
    if (QTest::currentTestFailed()) {
        return;
    }
    // If the job was never held, the disruption would come too early or too late and the row would
    // test nothing.
    QVERIFY2(spinUntil([&] { return s.waiting(point); }), "the job never waited there");
    disrupt(static_cast<Disruption>(how), s.release);
    QVERIFY(spinUntil(jobsEnded, 30000));
    s.check(static_cast<Disruption>(how));
}

void JobsTest::refreshDuringDownloadAllKeepsBusyMarksAndFetchesOnce() {
    prepare();
    harness->service().injectFault(
        QJsonObject{{"path", "/api/categories"}, {"delay_ms", kHoldMs}, {"count", 1}});
    // Slows the download of each category, so that downloads are still running when the refreshed
    // list arrives.
    harness->service().injectFault(
        QJsonObject{{"path", "/api/categories/*"}, {"delay_ms", kHoldMs}, {"count", 100}});
    harness->navigator().push(new Page);
    auto* page = new CategoriesPage;
    harness->navigator().push(page);
    // The list's first load is on its way; a refresh goes after it, as a pull would.
    QVERIFY(spinUntil([page] { return page->cubit()->state().status == CategoriesStatus::loaded; },
                      10000));
    // Armed after the first load has used up the earlier delay, so this one falls on the refresh.
    harness->service().injectFault(
        QJsonObject{{"path", "/api/categories"}, {"delay_ms", kHoldMs}, {"count", 1}});
    (void)page->cubit()->getCategories();
    // Meanwhile, from the list shown before the refresh: download all.
    harness->service().dev("DELETE", QStringLiteral("/dev/requests"));
    page->cubit()->onDownloadAllTap();
    // More than one download must start, or this would be no different from tapping a single
    // category.
    const int started = page->cubit()->downloadAllProgress().total;
    QVERIFY(started > 1);
    QVERIFY(spinUntil([page] { return page->cubit()->state().status == CategoriesStatus::loaded; },
                      10000));
    // The refreshed list shows every download still running as busy, and a second tap on
    // "download all" fetches nothing again.
    const auto& list = *page->cubit()->state().categories;
    int busy = 0;
    for (const Category& c : list) {
        busy += c.isDownloading ? 1 : 0;
        // The mark must agree with the job both ways: a running download shows busy and an ended
        // one does not. A category without an id must not be marked.
        QCOMPARE(c.isDownloading, c.id && sl<CategoryDownloadJob>().isDownloading(*c.id));
    }
    // If all downloads had already ended, the comparison above would hold with no mark set and
    // show nothing.
    QVERIFY(busy > 0);
    QVERIFY(!page->cubit()->canPop());
    page->cubit()->onDownloadAllTap();
    QVERIFY(spinUntil(jobsEnded, 60000));
    const QJsonObject paths =
        harness->service().dev("GET", QStringLiteral("/dev/requests")).object()["paths"].toObject();
    // Looks just at the word downloads, one path for each category. The list's own path is left
    // out, as the refresh may be counted there.
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        if (it.key().endsWith(QStringLiteral("/dictionaries"))) {
            QVERIFY2(it.value().toInt() == 1, qPrintable(it.key()));
        }
    }
}

// Both jobs are started without a page, and pages opened later must show them as busy from the
// jobs' own state. The delays are 4000 ms instead of the usual 1500 because two pages are opened
// in turn while both jobs run.
void JobsTest::reopenedPagesShowRunningJobs() {
    prepare();
    delay(QStringLiteral("/api/categories/%1/dictionaries").arg(*start.category.id),
          QStringLiteral("GET"), 4000);
    delay(kSendPath, QStringLiteral("POST"), 4000);
    // Started by pages that are gone.
    QVERIFY(sl<SuggestionSendJob>().sendOne(start.kept));
    QVERIFY(sl<CategoryDownloadJob>().start(start.category, nullptr));

    ListSuggestionsPage* suggestions = openSuggestions();
    QVERIFY(suggestions);
    // Refers into the page's cubit, so it must not be used once the page is replaced below.
    const QList<DictionarySuggestion>& shown = suggestions->cubit().state().suggestions;
    QVERIFY(!shown.isEmpty());
    QVERIFY(shown.first().isBusy);
    // A tap on the busy card sends nothing more.
    suggestions->cubit().onSendSuggestionTap(shown.first());
    harness->navigator().pushAndRemoveAll(new Page);

    auto* download = open(new CategoriesPage);
    QVERIFY(download);
    QVERIFY(spinUntil(
        [download] { return download->cubit()->state().status == CategoriesStatus::loaded; }));
    for (const Category& c : *download->cubit()->state().categories) {
        // Cardiology alone may be marked; a mark on another category would fail too.
        QCOMPARE(c.isDownloading, c.id == start.category.id);
    }
    QVERIFY(!download->cubit()->canPop());
    QVERIFY(spinUntil(jobsEnded, 30000));
    // One request in all: the tap on the busy card added none.
    QCOMPARE(requestsTo(kSendPath), 1);
    checkDownloadWhole();
    // The page holds the user back just while a download runs, so it must let go once the jobs
    // have ended.
    QVERIFY(download->cubit()->canPop());
}

void JobsTest::refusedSessionThatCannotBeClearedEndsOnSignIn() {
    prepare();
    harness->navigator().push(new Page);
    // Another program holds the user box: the refused session cannot be cleared from it.
    // The box lock of the store itself, taken through a second opening of its lock file: held
    // against every other opening, in this process too, as another program's would be.
    box_store::FileLock lock;
    QCOMPARE(lock.acquire(harness->home() + QStringLiteral("/user.lock")),
             box_store::FileLock::Result::Acquired);
    // No job is held in this test, so there is nothing to release.
    disrupt(Disruption::sessionRefused, [] {});
    QVERIFY(qobject_cast<LoginPage*>(harness->navigator().top()));
    // It stays there: no splash reads the old session back into another refusal.
    QTest::qWait(1500);
    // Checked again after the pause, since a loop back through the splash would take a moment to
    // show.
    QVERIFY(qobject_cast<LoginPage*>(harness->navigator().top()));
    QCOMPARE(harness->navigator().depth(), 1);
    // The user is gone from memory even though the box on disk could not be cleared.
    QVERIFY(!sl<LoggedInUserCubit>().state().user);
    lock.release(false);
}
