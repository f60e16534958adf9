#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The kolora executable as a child process, steered through its test driver:
// one JSON command a line over a local socket, one JSON answer a line back.
//
// Two settings let the same tests drive another build of the program:
//   KOLORA_E2E_PROGRAM    what to start instead of this build's kolora (for example a script
//                         that starts the Windows kolora.exe under Wine), with the same options
//   KOLORA_E2E_TRANSPORT  "tcp": the driver listens on a free loopback TCP port with a token of
//                         this run, instead of a local socket (Wine's named pipes are not
//                         reachable from Linux)
class KoloraProcess {
  public:
    struct Setup {
        QString serviceUrl;
        QString caFile;
        QString storeHome;
        QString cipherKeyFile;
        // --user-data: preferences, the secure store and the picture cache live there.
        QString userHome;
        QString socketPath;  // a local socket's path, or tcp:127.0.0.1:PORT
        QString token;       // what every command carries on TCP
        // QT_QPA_PLATFORM for the program; empty leaves the system's own (an X server's, or
        // Windows').
        QString platform = QStringLiteral("offscreen");

        // The folders of one run under `root` (store, user home, the driver's socket) and a
        // cipher key file with a fixed test key, for the service at `serviceUrl`; nothing when
        // a folder or the key file cannot be made.
        static std::optional<Setup> inFolder(const QString& root, const QString& serviceUrl,
                                             const QString& caFile);
    };

    ~KoloraProcess();

    // Starts the program and waits until its driver answers (at most 20 s).
    bool start(const Setup& setup);
    // Asks the program to quit and waits for it to end; false when it had to be killed.
    bool quit();
    // Asks the program to quit, as closing its window does, and waits up to `waitMs`; false
    // while it still runs (a page may be asking what to do with unsaved work).
    bool askToQuit(int waitMs);
    bool endedCleanly() const;
    QString output();
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    // How the program ended: "crashed" or "exit code N".
    QString howItEnded() const;
    const QString& errorString() const { return error_; }

    // Sends one command; answers the answer, or {"ok": false, "error": ...}.
    QJsonObject send(const QJsonObject& command);
    // Sends `command` until it succeeds and `accept` takes its answer (every 100 ms).
    bool sendUntil(const QJsonObject& command,
                   const std::function<bool(const QJsonObject&)>& accept, int timeoutMs = 10000);

    // Common commands.
    QString topPage();
    QStringList texts();
    bool showsText(const QString& text) { return texts().contains(text); }
    bool waitForTop(const QString& pageClass, int timeoutMs = 10000);
    bool waitForText(const QString& text, int timeoutMs = 10000);
    bool click(const QJsonObject& selector);
    bool type(const QJsonObject& selector, const QString& text);
    // Skips a guided tour when one shows within `waitMs`.
    void skipTourIfShown(int waitMs = 1500);
    // Saves the window as <name>.png when KOLORA_SCREENSHOT_DIR is set.
    void screenshot(const QString& name);

  private:
    QProcess process_;
    QString output_;
    QString error_;
    QString socketPath_;
    QString token_;
};
