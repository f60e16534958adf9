#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPoint>
#include <chrono>
#include <functional>
#include <memory>

#include "core/coro.h"
#include "platform/global_shortcuts.h"

struct AppConfig;
class LookupPopup;
class LookupWords;
class MainWindow;
class QTimer;
class TrayIcon;

// Looking words up from any program: the global shortcuts, the clipboard watch, the tray icon
// and the look-up window, tied to the main window.
class LookupController : public QObject {
    Q_OBJECT
  public:
    // Said when a word or the word search is asked for from the look-up window while the main
    // window is still at the start or the sign-in.
    static inline const QString kSignInFirst = QStringLiteral(
        "برای باز کردن واژه در کلورا، نخست وارد حساب "
        "کاربری خود شوید.");

    // When the downloaded words are first read and indexed: at once, or once the start is
    // over, so that the work does not compete with it: when the window's top page has settled
    // on a page other than the splash screen (the menu, after its fade), or kStartUpLimit
    // after the controller was made at the latest. A press before then reads them itself.
    enum class FirstPreparation { atOnce, afterStartUp };
    static constexpr std::chrono::milliseconds kStartUpLimit{3000};

    // Takes the shortcuts of the stored configuration; registers the shortcuts in the registry
    // for the settings screen.
    explicit LookupController(MainWindow& window, FirstPreparation first = FirstPreparation::atOnce,
                              QObject* parent = nullptr);
    ~LookupController() override;

    // The copied text: on X11 the selected text first, then the clipboard.
    static QString copiedText();

    // Looks `text` up and shows the answer beside `pointer`; while the window shows, the
    // shortcut closes it instead.
    QCoro::Task<void> lookUp(QString text, QPoint pointer);
    void lookUpCopied();

    bool isWatching() const { return watching_; }
    void setWatching(bool on);

    // Shows the main window (from the tray, or when a second launch asks).
    void showWindow();
    // Hides it into the tray.
    void hideWindow();

    LookupPopup* popup() const { return popup_; }
    LookupWords& words() const { return *words_; }
    TrayIcon* tray() const { return tray_; }
    GlobalShortcuts& shortcuts() const { return *shortcuts_; }

  Q_SIGNALS:
    // A look-up's answer is showing.
    void shown();
    // The downloaded words are read and indexed for the next look-up.
    void wordsPrepared();

  private:
    void takeShortcuts(const AppConfig& config);
    void onShortcut(GlobalShortcuts::Slot slot);
    void onClipboardChanged();
    // Shows the main window with the page `makePage` makes on top, once signed in; before
    // that (the start, the sign-in, a new account's profile) the main window says to sign in
    // first and no page is made.
    void openInWindow(const std::function<QWidget*()>& makePage);
    // Reads and indexes the downloaded words on a worker, so that a press finds them ready.
    QCoro::Task<void> prepareWords();
    void prepareAfterStartUp();

    MainWindow& window_;
    std::shared_ptr<GlobalShortcuts> shortcuts_;
    // Shared with the workers that read and index them.
    std::shared_ptr<LookupWords> words_;
    // Gathers the downloads that settle close together into one new index.
    QTimer* prepareAgain_;
    LookupPopup* popup_;
    TrayIcon* tray_;
    LoadCounter loads_;
    bool watching_ = false;
};
