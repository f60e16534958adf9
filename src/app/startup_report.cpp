/*
 * Measures the time to the first painted window through an event filter on the whole application,
 * which sees each widget's events before the widget does.
 */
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
        // Paints of child widgets are passed over; only a top-level window counts.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            // After this paint has been handled: the next turn of the event loop.
            QTimer::singleShot(0, this, [this] { report(); });
            // Removed at the first match, so the report is written once.
            qApp->removeEventFilter(this);
        }
        // False lets the event go on to its receiver.
        return false;
    }

  private:
    void report() {
        std::fprintf(stderr, "kolora: first window painted after %lld ms\n",
                     static_cast<long long>(sinceMain_.elapsed()));
        std::fflush(stderr);
        if (quit_) {
            QApplication::quit();
        }
    }

    bool quit_;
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
