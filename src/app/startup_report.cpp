#include "app/startup_report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace StartupReport {

namespace {

class FirstPaintWatcher : public QObject {
  public:
    // The application is the parent and so deletes the watcher.
    FirstPaintWatcher(QApplication& app, QElapsedTimer sinceMain, bool quit)
        : QObject(&app), quit_(quit), sinceMain_(sinceMain) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) {
            return false;
        }
        // Each after its paint has been handled: the next turn of the event loop, when the
        // whole frame has been drawn. Any widget's first paint starts the window's first frame
        // (the window itself may take no paint event of its own).
        if (!windowPainted_) {
            windowPainted_ = true;
            QTimer::singleShot(0, this, [this] { report("first window"); });
            if (quit_) {
                qApp->removeEventFilter(this);
            }
        } else if (!quit_ && watched->inherits("MenuPage")) {
            QTimer::singleShot(0, this, [this] { report("menu"); });
            qApp->removeEventFilter(this);
        }
        return false;
    }

  private:
    void report(const char* what) {
        std::fprintf(stderr, "kolora: %s painted after %lld ms\n", what,
                     static_cast<long long>(sinceMain_.elapsed()));
        std::fflush(stderr);
        if (quit_) {
            QApplication::quit();
        }
    }

    bool quit_;
    bool windowPainted_ = false;
    QElapsedTimer sinceMain_;
};

}  // namespace

void install(QApplication& app, QElapsedTimer sinceMain) {
    const QByteArray mode = qgetenv("KOLORA_STARTUP_REPORT");
    // Unset and empty count the same; "1" only reports, "quit" also ends the program.
    if (mode.isEmpty()) {
        return;
    }
    app.installEventFilter(new FirstPaintWatcher(app, sinceMain, mode == "quit"));
}

}  // namespace StartupReport
