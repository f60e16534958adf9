#include "app/kolora_app.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

#include "api_service/clients/api_client.h"
#include "app/lookup_controller.h"
#include "app/main_window.h"
#include "app/service_connection.h"
#include "app/session_end.h"
#include "app/setup_singletons.h"
#include "app/single_instance.h"
#include "core/app_settings.h"
#include "core/off_thread.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "core/tls.h"
#include "database/category_download_commit.h"
#include "database/init_box_store.h"
#include "jobs/job_tracker.h"
#include "page/splash_screen_page/splash_pictures.h"
#include "page/splash_screen_page/splash_screen.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "utils/paths.h"

#ifdef KOLORA_E2E_DRIVER
#include "app/e2e/e2e_driver.h"
#endif

Q_LOGGING_CATEGORY(lcApp, "kolora.app")

namespace KoloraApp {
namespace {

void loadQtTranslations(QApplication& app) {
    // Standard dialogs and context menus speak Persian. Beside the executable
    // first (a deployed program), then Qt's own folder.
    const QStringList folders = {
        QDir(QCoreApplication::applicationDirPath()).filePath("translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const char* name : {"qtbase_fa", "qt_fa"}) {
        auto* translator = new QTranslator(&app);
        bool loaded = false;
        for (const QString& folder : folders) {
            if (translator->load(QString::fromLatin1(name), folder)) {
                loaded = app.installTranslator(translator);
                break;
            }
        }
        if (!loaded) {
            delete translator;
        }
    }
}

}  // namespace

int run(QApplication& app) {
    app.setApplicationName(QStringLiteral("kolora"));
    app.setOrganizationName(QStringLiteral("kolora"));
    app.setApplicationVersion(QStringLiteral(KOLORA_VERSION));

    const AppSettings settings = AppSettings::load(app.arguments());
    AppSettings::setCurrent(settings);
    Utils::setDatabasesPathOverride(settings.storeHome);

    SingleInstance single(settings.storeHome.isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : settings.storeHome);
    if (single.askRunningInstance()) {
        qCInfo(lcApp) << "another window is already open; brought it to the front";
        return 0;
    }

    // The first page's pictures are decoded on a thread of their own while the rest is set up.
    SplashPictures::preload();
    if (!settings.extraCaFile.isEmpty() && !Tls::trustExtraCaFile(settings.extraCaFile)) {
        qCWarning(lcApp) << "no certificate found in" << settings.extraCaFile;
    }
    // The start's first request (the profile refresh, or the sign-in's) finds its connection
    // made while the window is built.
    ServiceConnection::openAhead(ApiClient().init());
    loadQtTranslations(app);
    Theme::apply(app);

    MainWindow window;

    setupSingletons();
    installSessionEndHandler();
    try {
        initBoxStore(settings);
        // A download that a crash cut short is finished, or found never to have begun.
        CategoryDownloadCommit::recoverInterrupted();
    } catch (const StoreError& e) {
        // The screens report store failures where they meet them; the program
        // still starts so that the user sees what is wrong.
        qCWarning(lcApp) << "local store not ready:" << e.message();
    }

    // Look-ups from any program, the tray icon and the global shortcuts.
    // The words are indexed for the first look-up once the start is over, not during it.
    LookupController lookup(window, LookupController::FirstPreparation::afterStartUp);
    QObject::connect(&single, &SingleInstance::activationRequested, &lookup,
                     &LookupController::showWindow);

    window.navigator()->push(new SplashScreen());
    window.showOnScreen(QGuiApplication::primaryScreen());
#ifdef KOLORA_E2E_DRIVER
    E2eDriver::startIfRequested(&window, lookup);
#endif
    const int code = app.exec();
    // The pages go first, while everything they use is still there. A coroutine waiting for
    // one of them (an opener awaiting its result) hears of it through a queued call: those
    // calls are delivered now, or the waiting frames would never end.
    window.navigator()->closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // Jobs still running (a download, a send, a save) end first: those still waiting for the
    // service after the limit are cut off with the connections below, before any store step;
    // a store step under way on a worker is always finished.
    qCInfo(lcApp) << "exit:" << JobTracker::instance().running() << "jobs and"
                  << OffThread::running() << "workers still running";
    const std::chrono::milliseconds limit =
        window.leftWithoutWaiting() ? std::chrono::milliseconds(0) : JobTracker::kExitLimit;
    if (!JobTracker::instance().waitForAll(limit)) {
        qCWarning(lcApp) << "jobs still waiting for the service at exit were cut off";
    }
    OffThread::waitForAll();
    // Connections close while the application object still exists.
    ApiClient::shutdown();
    ServiceLocator::instance().reset();
    return code;
}

}  // namespace KoloraApp
