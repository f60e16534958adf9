#pragma once

#include <QProcess>
#include <QString>

class XvfbServer;

// The other X client of the X11 tests (x11_other_client) as a child process: its window holds
// the focus, and it grabs keys as another program would.
class OtherClient {
  public:
    // Its window's title.
    static const QString kTitle;

    ~OtherClient();

    // Starts it on `x`'s display, waits until its window shows and gives that window the
    // focus.
    bool start(const XvfbServer& x);
    void stop();
    // The X window that should keep the focus (decimal, as xdotool prints it).
    const QString& window() const { return window_; }
    // Has it grab `keys` (portable text) on the root window; false when it could not.
    bool grab(const QString& keys);
    const QString& errorString() const { return error_; }

  private:
    QString readLine(int timeoutMs);

    QProcess process_;
    QString window_;
    QString error_;
};
