/*
 * Turns a shortcut, a tray action or a newly copied text into one path: the text and the pointer's
 * place are taken at once, the words are read on a worker, and the popup shows the answer. The
 * same reading also runs ahead of time, after the start and after saved downloads. Words picked in
 * the popup are handed to the main window, which opens pages only above the menu. The constructor
 * fetches its databases from the registry, so setupSingletons has to run before it.
 */
#include "app/lookup_controller.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

#include "app/main_window.h"
#include "app/tray_icon.h"
#include "core/off_thread.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/app_config_database.h"
#include "database/category_database.h"
#include "database/word_mark_database.h"
#include "jobs/category_download_job.h"
#include "page/edit_dictionary_page/edit_dictionary_page.h"
#include "page/lookup_popup/lookup_popup.h"
#include "page/menu_page/menu_page.h"
#include "page/search_dictionaries_page/search_dictionaries_page.h"
#include "page/splash_screen_page/splash_screen.h"
#include "shell/navigator.h"
#include "widget/toasts/toasts.h"
#include "words/downloaded_words.h"

Q_LOGGING_CATEGORY(lcLookup, "kolora.app.lookup")

namespace {

// How long after a download settles the words are indexed again: a download of every
// category settles them one after another.
constexpr auto kPrepareAfterDownload = std::chrono::milliseconds(400);

}  // namespace

// Connects the sources of a look-up first and takes the configured shortcuts last. The popup is
// made without a parent, unlike the timer and the tray icon, so the destructor has to delete it.
LookupController::LookupController(MainWindow& window, FirstPreparation first, QObject* parent)
    : QObject(parent),
      window_(window),
      shortcuts_(std::make_shared<GlobalShortcuts>()),
      words_(std::make_shared<LookupWords>(sl<CategoryDatabase>())),
      prepareAgain_(new QTimer(this)),
      popup_(new LookupPopup(sl<RecentWordsDatabase>(), sl<MarkedWordsDatabase>())),
      tray_(new TrayIcon(this)) {
    ServiceLocator& locator = ServiceLocator::instance();
    // An entry already in the registry is taken out first, so that the settings screen gets the
    // object this controller listens to.
    if (locator.isRegistered<GlobalShortcuts>()) {
        locator.unregister<GlobalShortcuts>();
    }
    locator.registerSingleton<GlobalShortcuts>(shortcuts_);

    connect(shortcuts_.get(), &GlobalShortcuts::activated, this, &LookupController::onShortcut);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &LookupController::onClipboardChanged);
    // However the popup comes to be hidden, the empty key sequence gives Escape back to the other
    // programs.
    connect(popup_, &LookupPopup::hidden, this,
            [this] { shortcuts_->set(GlobalShortcuts::Slot::escape, {}); });
    connect(popup_, &LookupPopup::openWordRequested, this, [this](const Dictionary& word) {
        openInWindow([word] { return new EditDictionaryPage(word); });
    });
    connect(popup_, &LookupPopup::searchRequested, this,
            [this] { openInWindow([] { return new SearchDictionariesPage(); }); });

    connect(tray_, &TrayIcon::showWindowRequested, this, &LookupController::showWindow);
    connect(tray_, &TrayIcon::hideWindowRequested, this, &LookupController::hideWindow);
    connect(tray_, &TrayIcon::lookUpRequested, this, &LookupController::lookUpCopied);
    connect(tray_, &TrayIcon::watchingSwitched, this, &LookupController::setWatching);
    connect(tray_, &TrayIcon::quitRequested, &window_, &MainWindow::quitFromTray);
    // MainWindow calls this during a close and hides itself when the answer is true, so the tray
    // icon is told beforehand. The registry is checked before sl asks for AppConfig; with no tray
    // or no configuration the close goes on as usual.
    window_.setKeepsRunningInTray([this] {
        const bool keep = TrayIcon::isAvailable() &&
                          ServiceLocator::instance().isRegistered<AppConfig>() &&
                          sl<AppConfig>().keepsInTray();
        if (keep) {
            tray_->setWindowShown(false);
        }
        return keep;
    });

    // The first press finds the words indexed, and so does the first after a download.
    prepareAgain_->setSingleShot(true);
    prepareAgain_->setInterval(kPrepareAfterDownload);
    connect(prepareAgain_, &QTimer::timeout, this, [this] { launch(this, prepareWords()); });
    if (locator.isRegistered<CategoryDownloadJob>()) {
        connect(&sl<CategoryDownloadJob>(), &CategoryDownloadJob::settled, prepareAgain_,
                [this](qint64, bool saved) {
                    if (saved) {
                        // start() on a running timer begins the interval again: downloads settling
                        // at 0, 300 and 600 ms lead to one indexing at 1000 ms. A download that
                        // was not saved changes no words and starts nothing.
                        prepareAgain_->start();
                    }
                });
    }
    if (first == FirstPreparation::atOnce) {
        launch(this, prepareWords());
    } else {
        prepareAfterStartUp();
    }

    // A store that cannot be read leaves this default-made configuration in place, so look-ups
    // still get their shortcuts.
    AppConfig config;
    try {
        config = sl<AppConfigDatabase>().getAppConfig();
    } catch (const StoreError& e) {
        qCWarning(lcLookup) << "configuration not read; default shortcuts:" << e.message();
    }
    takeShortcuts(config);
}

LookupController::~LookupController() {
    // Deleted in the body, while shortcuts_ still exists for the handler of the popup's hidden
    // signal.
    delete popup_;
    if (ServiceLocator::instance().isRegistered<GlobalShortcuts>()) {
        ServiceLocator::instance().unregister<GlobalShortcuts>();
    }
}

// Asks for each shortcut separately: one that is refused is logged, and the other is still tried.
// The stored keys are read as portable text, which does not depend on the platform's own key
// names.
void LookupController::takeShortcuts(const AppConfig& config) {
    if (!GlobalShortcuts::isAvailable()) {
        qCInfo(lcLookup) << "this desktop gives no program global shortcuts";
        return;
    }
    const std::pair<GlobalShortcuts::Slot, QString> wanted[] = {
        {GlobalShortcuts::Slot::lookup, config.lookupKeys()},
        {GlobalShortcuts::Slot::watch, config.watchKeys()},
    };
    for (const auto& [slot, keys] : wanted) {
        const GlobalShortcuts::Outcome outcome =
            shortcuts_->set(slot, QKeySequence::fromString(keys, QKeySequence::PortableText));
        if (outcome != GlobalShortcuts::Outcome::set) {
            qCWarning(lcLookup) << "shortcut" << keys << "not taken:" << int(outcome);
        }
    }
}

// Blanks count only for the choice: a selection of spaces falls through to the clipboard, while a
// selection with a word in it is returned untrimmed. The result may be empty.
QString LookupController::copiedText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        const QString selected = clipboard->text(QClipboard::Selection);
        if (!selected.trimmed().isEmpty()) {
            return selected;
        }
    }
    return clipboard->text(QClipboard::Clipboard);
}

// Text and pointer are read here, before anything waits, so the answer belongs to the moment of
// the press even if the user copies or moves on meanwhile.
void LookupController::lookUpCopied() {
    launch(this, lookUp(copiedText(), QCursor::pos()));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references would then dangle.
QCoro::Task<void> LookupController::lookUp(QString text, QPoint pointer) {
    const LoadTicket ticket(this, loads_);
    // The worker gets its own share of the words, so they outlive the controller if it is
    // destroyed while they are being read.
    std::shared_ptr<LookupWords> words = words_;
    // The words are read and, after a change, indexed on a worker: the window stays free.
    QCoro::Task<std::shared_ptr<const LoadedWords>> reading =
        OffThread::run<std::shared_ptr<const LoadedWords>>([words] { return words->current(); });
    std::shared_ptr<const LoadedWords> loaded = co_await std::move(reading);
    // After the wait no member is touched before this check; a stale look-up ends without showing
    // anything or taking Escape.
    if (ticket.stale()) {
        co_return;
    }
    popup_->lookUp(std::move(loaded), text, pointer);
    // Escape is taken from the whole desktop, so only once the popup has its answer; the hidden
    // handler releases it.
    shortcuts_->set(GlobalShortcuts::Slot::escape, QKeySequence(Qt::Key_Escape));
    Q_EMIT shown();
}

QCoro::Task<void> LookupController::prepareWords() {
    // Made without loads_, so preparing does not disturb the count that look-ups go by.
    const LoadTicket ticket(this);
    std::shared_ptr<LookupWords> words = words_;
    QCoro::Task<bool> indexing =
        OffThread::run<bool>([words] { return words->current() != nullptr; });
    co_await std::move(indexing);
    if (ticket.stale()) {
        co_return;
    }
    Q_EMIT wordsPrepared();
}

// Two triggers share one flag, and whichever comes first starts the indexing; the other then finds
// the flag set and does nothing. Without a navigator only the time limit is left.
void LookupController::prepareAfterStartUp() {
    auto started = std::make_shared<bool>(false);
    auto start = [this, started] {
        if (!*started) {
            *started = true;
            launch(this, prepareWords());
        }
    };
    QTimer::singleShot(kStartUpLimit, this, start);
    Navigator* navigator = window_.navigator();
    if (!navigator) {
        return;
    }
    // The handler has to disconnect itself, but its connection exists only once connect has
    // returned. The shared holder is captured empty and filled by the assignment.
    auto settled = std::make_shared<QMetaObject::Connection>();
    *settled = connect(navigator, &Navigator::topChanged, this, [navigator, start, settled] {
        QWidget* top = navigator->top();
        // The splash screen pushed at the start also changes the top page; it is passed over and
        // the connection stays for the next change.
        if (top && !qobject_cast<SplashScreen*>(top)) {
            QObject::disconnect(*settled);
            start();
        }
    });
}

void LookupController::onShortcut(GlobalShortcuts::Slot slot) {
    switch (slot) {
        case GlobalShortcuts::Slot::lookup:
            // The same key opens and closes: a press while the popup shows starts no new look-up.
            if (popup_->isVisible()) {
                popup_->hide();
            } else {
                lookUpCopied();
            }
            break;
        case GlobalShortcuts::Slot::watch:
            setWatching(!watching_);
            break;
        case GlobalShortcuts::Slot::escape:
            popup_->hide();
            break;
    }
}

// The shortcut and the tray both end here, so the flag and the tray's mark stay in step.
void LookupController::setWatching(bool on) {
    watching_ = on;
    tray_->setWatching(on);
    qCInfo(lcLookup) << "clipboard watching" << (on ? "on" : "off");
}

void LookupController::onClipboardChanged() {
    // Only what another program copied: the program's own copies (a word copied here) are
    // not looked up again.
    if (!watching_ || QGuiApplication::clipboard()->ownsClipboard()) {
        return;
    }
    // Reads the clipboard itself, not copiedText(): a selection still standing on X11 would
    // otherwise be looked up in place of the text just copied.
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (text.trimmed().isEmpty()) {
        return;
    }
    launch(this, lookUp(text, QCursor::pos()));
}

void LookupController::showWindow() {
    window_.bringToFront();
    tray_->setWindowShown(true);
}

// Shows the window in either case. makePage is called only when a navigator is there to take the
// page, so no page is left without an owner.
void LookupController::openInWindow(const std::function<QWidget*()>& makePage) {
    showWindow();
    Navigator* navigator = window_.navigator();
    // Signed in, the menu is the page every other stands on.
    if (navigator && navigator->depth() > 0 && qobject_cast<MenuPage*>(navigator->pageAt(0))) {
        navigator->push(makePage());
        return;
    }
    // Not opened later by itself: the sign-in may take a while (a code to wait for, a new
    // account's names), and a page appearing then would come out of nowhere. The look-up
    // window can be asked again once signed in.
    qCInfo(lcLookup) << "a word asked for before signing in; the main window says to sign in";
    showToastWarning(navigator && navigator->top() ? navigator->top() : &window_, kSignInFirst);
}

void LookupController::hideWindow() {
    window_.hide();
    tray_->setWindowShown(false);
}
