#pragma once

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The icon in the desktop's tray (where it has one) and its menu: show or hide the window,
// look up the copied text, switch watching the clipboard, quit.
class TrayIcon : public QObject {
    Q_OBJECT
  public:
    static inline const QString kShow = QStringLiteral("نمایش کلورا");
    static inline const QString kHide = QStringLiteral("پنهان کردن کلورا");
    static inline const QString kLookUp = QStringLiteral("جستجوی متن کپی‌شده");
    static inline const QString kWatch =
        QStringLiteral("جستجوی خودکار هر متن کپی‌شده");
    static inline const QString kQuit = QStringLiteral("خروج");

    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    static bool isAvailable();

    // The menu's first entry follows the window: "show" while it is hidden.
    void setWindowShown(bool shown);
    void setWatching(bool watching);
    QMenu* menu() const { return menu_; }

  Q_SIGNALS:
    void showWindowRequested();
    void hideWindowRequested();
    void lookUpRequested();
    void watchingSwitched(bool on);
    void quitRequested();

  private:
    QMenu* menu_;
    QSystemTrayIcon* icon_ = nullptr;
    QAction* window_;
    QAction* watch_;
    bool windowShown_ = true;
};
