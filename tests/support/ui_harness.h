#pragma once

// One place for what every screen test needs: a throw-away home with the box
// store, the registry filled as at start-up with fakes for the platform pieces
// that cannot run here, the development service on loopback, and the window.
//
//   UiHarness app;                                  // member of the test class
//   void initTestCase() { QVERIFY2(app.startService(), qPrintable(app.errorString())); }
//   void init() { app.beginCase(); }
//   void cleanup() { app.endCase(); }
//   ...
//   app.storeSession(app.signIn("09121234567"));
//   app.navigator().push(new MenuPage);

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "model/user.h"
#include "support/dev_service_process.h"
#include "support/platform_fakes.h"

class MainWindow;
class Navigator;

class UiHarness {
  public:
    struct CaseOptions {
        // Every guided tour marked as seen, so that no overlay covers the screen.
        bool toursSeen = true;
        QString version = QStringLiteral("1.2.0");
        QSize windowSize{500, 800};
    };

    UiHarness();
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    // Once per test program (initTestCase).
    bool startService(const DevServiceProcess::Options& options = {});
    const QString& errorString() const { return error_; }
    DevServiceProcess& service() { return service_; }

    // Once per test function (init / cleanup): a fresh home, registry and window.
    void beginCase(const CaseOptions& options);
    void beginCase() { beginCase(CaseOptions()); }
    void endCase();

    MainWindow& window() { return *window_; }
    Navigator& navigator();
    QString home() const { return home_->path(); }

    MemoryPreferenceStore& preferences() { return *preferences_; }
    MemorySecureStore& secureStore() { return *secureStore_; }
    FakeFilePicker& filePicker() { return *filePicker_; }
    FakeShareSheet& shareSheet() { return *shareSheet_; }
    FakeUrlLauncher& urlLauncher() { return *urlLauncher_; }

    // Signs `phone` in through the service (fixed code) and, when names are
    // given, completes the profile. Answers the user with its tokens; nothing
    // is stored locally.
    User signIn(const QString& phone, const QString& firstName = QStringLiteral("سارا"),
                const QString& lastName = QStringLiteral("احمدی"));
    // Makes `user` the stored session: the user store and the session holder.
    void storeSession(const User& user);
    // Stores every category of the service with its words, as the download screen stores
    // them (the session must be stored); answers the words stored.
    qsizetype downloadEveryCategory();

    // The top page once it is a T (after the fades), or null after the timeout.
    template <class T>
    T* waitForTop(int timeoutMs = 5000);

    // Saves the window as <name>.png when KOLORA_SCREENSHOT_DIR is set.
    void screenshot(const QString& name);

  private:
    QWidget* topPage();
    bool waitForTopWhere(bool (*is)(QWidget*), int timeoutMs);

    DevServiceProcess service_;
    QString error_;
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<MainWindow> window_;
    std::shared_ptr<MemoryPreferenceStore> preferences_;
    std::shared_ptr<MemorySecureStore> secureStore_;
    std::shared_ptr<FakeFilePicker> filePicker_;
    std::shared_ptr<FakeShareSheet> shareSheet_;
    std::shared_ptr<FakeUrlLauncher> urlLauncher_;
};

template <class T>
T* UiHarness::waitForTop(int timeoutMs) {
    const bool found =
        waitForTopWhere([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; }, timeoutMs);
    return found ? qobject_cast<T*>(topPage()) : nullptr;
}
