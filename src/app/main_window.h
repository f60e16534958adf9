#pragma once

#include <QWidget>
#include <functional>

class Navigator;
class QScreen;
class QScrollArea;

// The one window: portrait, between 500 × 650 and 550 × 950, titled "کلورا".
// Every screen and every notice or dialog lives inside it. On a screen too small
// for the smallest size the window is smaller and the screens scroll inside it.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr QSize kMinimumSize{500, 650};
    static constexpr QSize kMaximumSize{550, 950};
    static constexpr QSize kFirstSize{500, 800};

    explicit MainWindow(QWidget* parent = nullptr);

    Navigator* navigator() const { return navigator_; }
    // What holds the navigator: it scrolls when the window is below kMinimumSize.
    QScrollArea* scrollArea() const { return scrollArea_; }

    // Shows the window for the first time, at kFirstSize where the screen's
    // available area has room for it (frame included), else as large as fits,
    // in the middle of that area.
    void showOnScreen(QScreen* screen);

    // Brings the window to the front (a second launch asks for this).
    void bringToFront();

    // Asked when the user closes the window: true hides it instead, and the program goes on
    // in the tray. Quitting from the tray closes it by the usual rules.
    void setKeepsRunningInTray(std::function<bool()> keeps) { keepsInTray_ = std::move(keeps); }
    void quitFromTray();

    // The user chose to leave while jobs were still waiting for the service: the exit does
    // not wait for their answers (store steps under way still end whole).
    bool leftWithoutWaiting() const { return leftWithoutWaiting_; }

    static inline const QString kJobsRunning = QStringLiteral(
        "دانلود، ارسال یا ذخیره‌ای هنوز در جریان است. اگر اکنون خارج شوید، "
        "کار "
        "نیمه‌تمام "
        "کنار "
        "گذاشته می‌شود و داده‌های شما همان‌گونه که بود "
        "می‌ماند.");
    static inline const QString kWait = QStringLiteral("صبر تا پایان");
    static inline const QString kLeave = QStringLiteral("خروج");
    static inline const QString kClosesWhenDone =
        QStringLiteral("پنجره پس از پایان کار بسته می‌شود");

  protected:
    // Closing never loses work: the page on top asks about unsaved text first, then running
    // jobs are waited for or left, as the user chooses.
    void closeEvent(QCloseEvent* event) override;

  private:
    void askAboutRunningJobs();
    void closeWhenJobsEnd();
    void closeNow();

    void fitInto(const QRect& available, const QMargins& frame);

    QScrollArea* scrollArea_;
    Navigator* navigator_;
    bool closing_ = false;
    bool asking_ = false;
    bool inCloseEvent_ = false;
    bool leftWithoutWaiting_ = false;
    bool quitting_ = false;
    std::function<bool()> keepsInTray_;
    QMetaObject::Connection waitForJobs_;
};
