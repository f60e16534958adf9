#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// An X server of this test's own (Xvfb) on a display number the server picks itself among the
// free ones, and the X tools the tests drive it with (xdotool, xclip).
//
//   XvfbServer x;
//   if (!XvfbServer::missingTools().isEmpty()) { ... skip ... }
//   if (!x.start()) { qCritical() << x.errorString(); }
//   qputenv("DISPLAY", x.display().toLocal8Bit());
class XvfbServer {
  public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The programs of Xvfb, xdotool and xclip not found on PATH.
    static QStringList missingTools();

    // Starts the server and waits (at most 20 s) until it names its display.
    bool start();
    void stop();
    QString display() const { return display_; }  // ":N"
    const QString& errorString() const { return error_; }

    // Puts `text` on the clipboard as another program copies it (xclip keeps it on offer, as
    // a child of this process) and waits until the server hands it out; false when it did not.
    bool copy(const QString& text);

    // Runs an X tool on this display and answers its standard output, trimmed; sets *ok to
    // whether it ended well within 10 s.
    QString run(const QString& program, const QStringList& arguments, bool* ok = nullptr) const;

  private:
    void endClipboardOwner();

    QProcess process_;
    std::unique_ptr<QProcess> clipboardOwner_;
    QString display_;
    QString error_;
};
