#pragma once

#include <QObject>
#include <memory>

class QTimer;
class QWidget;

// Tells when a mouse button is pressed outside a window of this program that does not take
// the focus (so no deactivation says the user went elsewhere): over another program's window,
// the desktop or another screen. The system reports each press as it happens (XInput2 raw
// button events on X11, a low-level mouse hook on Windows), so a tap whose press and release
// come together is seen as well; where it does not, the buttons are looked at every few
// milliseconds instead, and only a press held that long is seen.
class OutsideClickWatch : public QObject {
    Q_OBJECT
  public:
    // `window` is the watched top-level window; it owns the watch.
    explicit OutsideClickWatch(QWidget* window);
    ~OutsideClickWatch() override;

    // Watches while the window shows: start() after showing it, stop() when it hides. Nothing
    // is asked of the system in between.
    void start();
    void stop();
    bool isWatching() const { return watching_; }

  Q_SIGNALS:
    void pressedOutside();

  public:
    // The system's half, in outside_click_watch_posix.cpp / outside_click_watch_win.cpp.
    class Events;

  private:
    void sample();
    void notePressOutside();

    QWidget* window_;
    QTimer* sampling_;
    std::unique_ptr<Events> events_;
    bool watching_ = false;
};
