#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPoint>
#include <memory>

#include "core/coro.h"
#include "platform/global_shortcuts.h"

struct AppConfig;
class LookupPopup;
class LookupWords;
class MainWindow;
class TrayIcon;

// Looking words up from any program: the global shortcuts, the clipboard watch, the tray icon
// and the look-up window, tied to the main window.
class LookupController : public QObject {
    Q_OBJECT
  public:
    // Takes the shortcuts of the stored configuration; registers the shortcuts in the registry
    // for the settings screen.
    explicit LookupController(MainWindow& window, QObject* parent = nullptr);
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
    TrayIcon* tray() const { return tray_; }
    GlobalShortcuts& shortcuts() const { return *shortcuts_; }

  Q_SIGNALS:
    // A look-up's answer is showing.
    void shown();

  private:
    void takeShortcuts(const AppConfig& config);
    void onShortcut(GlobalShortcuts::Slot slot);
    void onClipboardChanged();

    MainWindow& window_;
    std::shared_ptr<GlobalShortcuts> shortcuts_;
    std::unique_ptr<LookupWords> words_;
    LookupPopup* popup_;
    TrayIcon* tray_;
    LoadCounter loads_;
    bool watching_ = false;
};
