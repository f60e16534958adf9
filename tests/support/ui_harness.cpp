/*
 * Builds the application afresh around each screen test and takes it down again. startService runs
 * once; each beginCase then makes a home folder, the boxes, the registry with its fakes and
 * finally the window, and endCase removes them once workers are done. home_ is set only while a
 * case is open, which makes endCase harmless to repeat. signIn talks to the service and leaves the
 * session empty on success; storeSession is what makes a user the current one.
 */
#include "support/ui_harness.h"

#include <QApplication>
#include <QCoroTask>
#include <QStandardPaths>
#include <QTest>

#include "animations/fade_transition_route.h"
#include "api_service/auth_repository.h"
#include "api_service/category_repository.h"
#include "api_service/clients/api_client.h"
#include "api_service/clients/api_interceptors.h"
#include "api_service/dictionary_repository.h"
#include "api_service/user_repository.h"
#include "app/main_window.h"
#include "app/session_end.h"
#include "app/setup_singletons.h"
#include "core/off_thread.h"
#include "core/service_locator.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "jobs/job_tracker.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "support/service_answers.h"
#include "utils/paths.h"
#include "utils/tips_utils.h"

namespace {

const QString kBoxKey = QStringLiteral("kolora-test-key-0123456789abcdef");

// Registers `object` as the Interface, dropping any earlier registration first, since
// setupSingletons may already have filled the place. The registry shares ownership with the
// harness, so tests can reach the same fake through both.
template <class Interface, class Object>
void replace(const std::shared_ptr<Object>& object) {
    ServiceLocator& locator = ServiceLocator::instance();
    if (locator.isRegistered<Interface>()) {
        locator.unregister<Interface>();
    }
    locator.registerSingleton<Interface>(std::static_pointer_cast<Interface>(object));
}

// Runs a task to its end in a local event loop (QCoro::waitFor needs a
// default-constructible result, which ApiResult is not).
template <class T>
T runToEnd(QCoro::Task<T> task) {
    std::optional<T> result;
    // The coroutine uses `task` and `result` by reference, and its captures live in `runner`; all
    // three outlast it because waitFor returns only when it has finished.
    auto runner = [&]() -> QCoro::Task<void> { result.emplace(co_await std::move(task)); };
    QCoro::waitFor(runner());
    return std::move(*result);
}

}  // namespace

UiHarness::UiHarness() {
    QStandardPaths::setTestModeEnabled(true);
}

UiHarness::~UiHarness() {
    // Covers a case still open when the harness goes.
    endCase();
}

bool UiHarness::startService(const DevServiceProcess::Options& options) {
    if (!service_.start(options)) {
        error_ = service_.errorString();
        return false;
    }
    service_.useForThisProcess();
    // Needs the QApplication, which must exist before the service is started.
    Theme::apply(*qApp);
    return true;
}

void UiHarness::beginCase(const CaseOptions& options) {
    // Closes a case that was left open; does nothing otherwise.
    endCase();
    // The folder has to exist first, as the database path and the boxes both point into it.
    home_ = std::make_unique<QTemporaryDir>();
    Utils::setDatabasesPathOverride(home_->path());
    Boxes::setUp(home_->path(), kBoxKey);
    // The service outlives the case, so faults set by an earlier test would still apply.
    service_.dev("DELETE", QStringLiteral("/dev/faults"));

    ServiceLocator::instance().reset();
    setupSingletons();
    preferences_ = std::make_shared<MemoryPreferenceStore>();
    secureStore_ = std::make_shared<MemorySecureStore>();
    filePicker_ = std::make_shared<FakeFilePicker>();
    shareSheet_ = std::make_shared<FakeShareSheet>();
    urlLauncher_ = std::make_shared<FakeUrlLauncher>();
    // Swapped in after setupSingletons, which would otherwise have the last word, and before the
    // window is built, so that whatever it looks up is already the fake.
    replace<PreferenceStore>(preferences_);
    replace<PackageInfo>(std::make_shared<FixedPackageInfo>(options.version));
    replace<SecureStore>(secureStore_);
    replace<FilePicker>(filePicker_);
    replace<ShareSheet>(shareSheet_);
    replace<UrlLauncher>(urlLauncher_);
    if (options.toursSeen) {
        // Each tip is stored under its own name. A new tour needs its tip in this list, or
        // toursSeen will not cover it.
        for (const QString& tip :
             {TipsUtils::kMenuPageTip, TipsUtils::kDrawerTip, TipsUtils::kDictionariesListTip,
              TipsUtils::kEditDictionaryTip, TipsUtils::kSendSuggestionsTip}) {
            secureStore_->write(tip, tip);
        }
    }
    ApiInterceptors::setInLoginPage(false);
    installSessionEndHandler();

    window_ = std::make_unique<MainWindow>();
    window_->resize(options.windowSize);
    window_->show();
}

void UiHarness::endCase() {
    if (!home_) {
        return;
    }
    // Jobs and workers still reading or writing a box finish before the store goes.
    JobTracker::instance().waitForAll(JobTracker::kExitLimit);
    // Workers must be done before the window, registry and boxes they might use are taken away.
    OffThread::waitForAll();
    // The window goes while the registry and the boxes still stand, since pages may reach for them
    // as they are destroyed.
    window_.reset();
    // Notices, dialogs and pages deleted later go before the registry does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ServiceLocator::instance().reset();
    ApiClient::shutdown();
    // The interceptors' state is static and survives the registry's reset, so it is cleared by
    // hand; the handler would otherwise remain set after its case.
    ApiInterceptors::setUnauthorizedHandler({});
    ApiInterceptors::setInLoginPage(false);
    Boxes::tearDown();
    Utils::setDatabasesPathOverride(QString());
    // Last, because destroying the QTemporaryDir deletes the folder. It also marks the case as
    // closed.
    home_.reset();
}

Navigator& UiHarness::navigator() {
    return *window_->navigator();
}

User UiHarness::signIn(const QString& phone, const QString& firstName, const QString& lastName) {
    const QString token = service_.signIn(phone);
    User user;
    // Without a token the answer is a default User, so callers can tell a failed sign-in by its
    // empty token.
    if (token.isEmpty()) {
        qWarning("sign-in of %s failed", qPrintable(phone));
        return user;
    }
    LoggedInUserCubit& session = sl<LoggedInUserCubit>();
    User withToken;
    withToken.token = token;
    withToken.refreshToken = QStringLiteral("refresh-") + phone;
    // The session holds the tokens for the requests below, before the full user is known.
    session.updateUser(withToken);
    auto read = runToEnd(sl<UserRepository>().getUser());
    if (!read.isSuccess()) {
        qWarning("user/info failed for %s", qPrintable(phone));
        return user;
    }
    user = read.data();
    if (!firstName.isEmpty()) {
        user.firstName = firstName;
        user.lastName = lastName;
        // If the save fails, the user keeps the names set above, though the service does not have
        // them.
        auto saved = runToEnd(sl<UserRepository>().updateUser(user));
        if (saved.isSuccess()) {
            user = saved.data();
        }
    }
    // `user` was replaced by what the service answered, so the tokens are put back from the
    // sign-in.
    user.token = withToken.token;
    user.refreshToken = withToken.refreshToken;
    // Signing in alone leaves no session behind; storeSession sets it.
    session.updateUser(std::nullopt);
    return user;
}

void UiHarness::storeSession(const User& user) {
    // Cleared first, so that the store holds this user alone.
    sl<UserDatabase>().clear();
    sl<UserDatabase>().add(user);
    sl<LoggedInUserCubit>().updateUser(user);
}

QWidget* UiHarness::topPage() {
    return window_ ? window_->navigator()->top() : nullptr;
}

// `is` tests the page's type, which lets the waitForTop template keep its loop here.
bool UiHarness::waitForTopWhere(bool (*is)(QWidget*), int timeoutMs) {
    // The top is settled once its fade has ended and no other page shows.
    const auto settled = [&] {
        QWidget* top = topPage();
        return top && is(top) && top->graphicsEffect() == nullptr;
    };
    // Runs the event loop in steps of 20 ms until settled or out of time. The macro gives no
    // result, hence the second look below.
    QTRY_LOOP_IMPL(settled(), timeoutMs, 20);
    return settled();
}

void UiHarness::screenshot(const QString& name) {
    const QByteArray dir = qgetenv("KOLORA_SCREENSHOT_DIR");
    if (dir.isEmpty() || !window_) {
        return;
    }
    window_->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

qsizetype UiHarness::downloadEveryCategory() {
    qsizetype stored = 0;
    const auto categories = answerOf(sl<CategoryRepository>().getCategories());
    // A failed request counts as an empty list, so the total is then 0.
    for (const Category& listed : categories.value_or(QList<Category>())) {
        // The category that add answers, not the listed one, is used for both the request and the
        // word box.
        const Category category = sl<CategoryDatabase>().add(listed);
        QList<Dictionary> words =
            answerOf(sl<DictionaryRepository>().getDictionariesOfCategory(category))
                .value_or(QList<Dictionary>());
        // Counts the words received: categories with 12 and 30 words give 42, and one whose
        // request failed adds 0.
        stored += words.size();
        DictionaryDatabase(category).addAll(words);
    }
    return stored;
}
