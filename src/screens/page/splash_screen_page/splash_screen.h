#pragma once

#include <QPixmap>
#include <QPointer>
#include <chrono>

#include "page/splash_screen_page/splash_cubit.h"
#include "shell/page.h"

class MenuPage;
class QLabel;
class QPushButton;
class QWidget;

// The first screen of every start, and the one the program returns to after a
// sign-out or a refused token: the background picture covering the window and
// the logo centred over it. Its state holder restores the stored session and
// refreshes the profile; the screen then opens the sign-in page, the profile
// page or the main menu in its own place.
class SplashScreen : public Page {
    Q_OBJECT
  public:
    // The wait before the splash gives way to the next page.
    static constexpr std::chrono::milliseconds kWait = SplashCubit::kWait;
    static inline const QString kVersionKey = SplashCubit::kVersionKey;

    explicit SplashScreen(QWidget* parent = nullptr);

    // Side of the logo's square box for a window of the given width.
    static int logoSide(int windowWidth);

    // When the stored session cannot be read (the store is held by another program, the disk
    // refuses): what went wrong and a button that tries again.
    bool showsStoreFailure() const;
    QString storeFailureText() const;
    QPushButton* retryButton() const { return retry_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void listen();
    void replaceBy(QWidget* page);
    void prepareMenu();
    // The menu made during the wait, or a new one.
    MenuPage* takePreparedMenu();
    void showStoreFailure(const QString& text);

    QPixmap background_;
    QPixmap logo_;
    QWidget* failure_;
    QLabel* failureText_;
    QPushButton* retry_;
    // None in a bare window (the registry not filled): the splash then stays.
    SplashCubit* cubit_;
    QPointer<MenuPage> preparedMenu_;
};
