// From the look-up shortcut pressed in another program to the look-up window painted, with
// 200,000 downloaded words (ten categories of 20,000 from the development service, beside its
// own), on an X server of its own (Xvfb) with the xcb platform, the main window hidden.
//   build/bench/lookup_bench --benchmark_repetitions=5
// Each repetition presses the keys through xdotool kPresses times and reports the median:
// "press_to_paint_ms" from starting xdotool (its start and its connection to the server
// included; no delay between its key events) to the window's first paint event, "key_to_paint_ms"
// from the key's arrival in this program. "Painted" is the turn of the event loop after the first
// paint, when the frame has been drawn and flushed. The words are read and indexed in the
// background once the look-up machinery is made ("prepare_ms", waited for before any press, as
// when the program idles in the tray); "first_press_ms" is the first press after that.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/lookup_controller.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "page/lookup_popup/lookup_popup.h"
#include "support/ui_actions.h"
#include "support/ui_harness.h"
#include "support/xvfb_server.h"

namespace {

constexpr int kCategories = 10;
constexpr int kWordsEach = 20000;
constexpr int kPresses = 15;

XvfbServer* server = nullptr;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The moment the window's first frame after a show is done: the turn of the event loop after
// its first paint event, once every control of it has painted and the frame has been flushed.
class PaintWatch : public QObject {
  public:
    std::optional<qint64> paintedAt;
    const QElapsedTimer* clock = nullptr;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painting_) {
            painting_ = true;
            QMetaObject::invokeMethod(
                this, [this] { paintedAt = clock->nsecsElapsed(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    bool painting_ = false;
};

// The service, the download and the look-up machinery, once per run.
struct Setup {
    UiHarness app;
    std::unique_ptr<LookupController> lookup;
    qsizetype words = 0;
    bool ready = false;
    double firstPressMs = 0;
    // From the controller made to its words read and indexed (before the first press).
    double prepareMs = 0;

    Setup() {
        DevServiceProcess::Options options;
        options.extraArguments = {QStringLiteral("--synthetic-words"), QString::number(kWordsEach),
                                  QStringLiteral("--synthetic-categories"),
                                  QString::number(kCategories)};
        if (!app.startService(options)) {
            std::fprintf(stderr, "%s\n", qPrintable(app.errorString()));
            return;
        }
        app.beginCase();
        app.storeSession(app.signIn(QStringLiteral("09127770036")));
        words = app.downloadEveryCategory();
        // As at start-up: the controller prepares the words on a worker, the window idles.
        QElapsedTimer preparing;
        preparing.start();
        lookup = std::make_unique<LookupController>(app.window());
        std::optional<qint64> preparedAt;
        const auto connection = QObject::connect(lookup.get(), &LookupController::wordsPrepared,
                                                 [&] { preparedAt = preparing.nsecsElapsed(); });
        app.window().hide();  // idle, as in the tray
        spinUntil([&] { return preparedAt.has_value(); }, 60000);
        QObject::disconnect(connection);
        prepareMs = preparedAt ? double(*preparedAt) / 1e6 : 0;
        ready = preparedAt && words >= kCategories * kWordsEach;
    }
    ~Setup() {
        lookup.reset();
        app.endCase();
    }
};

std::unique_ptr<Setup> made;

Setup& setup() {
    if (!made) {
        made = std::make_unique<Setup>();
    }
    return *made;
}

// Presses the look-up keys and answers the milliseconds to the first paint, from the start
// of xdotool and from the key's arrival; nothing when the window did not show.
std::optional<std::pair<double, double>> pressAndTime() {
    LookupPopup* popup = setup().lookup->popup();
    PaintWatch watch;
    QElapsedTimer clock;
    watch.clock = &clock;
    std::optional<qint64> keyAt;
    const auto connection =
        QObject::connect(&setup().lookup->shortcuts(), &GlobalShortcuts::activated,
                         [&](GlobalShortcuts::Slot) { keyAt = clock.nsecsElapsed(); });
    popup->installEventFilter(&watch);
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), server->display());
    xdotool.setProcessEnvironment(env);
    clock.start();
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"),
                                              QStringLiteral("0"), QStringLiteral("ctrl+alt+k")});
    const bool shown = spinUntil([&] { return watch.paintedAt.has_value(); }, 20000);
    xdotool.waitForFinished(5000);
    popup->removeEventFilter(&watch);
    QObject::disconnect(connection);
    popup->hide();
    spinUntil([&] { return !popup->isVisible(); });
    if (!shown || !keyAt) {
        return std::nullopt;
    }
    return std::pair{double(*watch.paintedAt) / 1e6, double(*watch.paintedAt - *keyAt) / 1e6};
}

void lookUpBench(benchmark::State& state, const QString& copied) {
    if (!setup().ready) {
        state.SkipWithError("no words downloaded");
        return;
    }
    if (!server->copy(copied)) {
        state.SkipWithError("xclip did not copy");
        return;
    }
    static bool first = true;
    if (first) {
        first = false;
        const auto cold = pressAndTime();
        setup().firstPressMs = cold ? cold->first : 0;
    }
    std::vector<double> fromPress;
    std::vector<double> fromKey;
    for (auto _ : state) {
        for (int i = 0; i < kPresses; ++i) {
            const auto times = pressAndTime();
            if (!times) {
                state.SkipWithError("the look-up window did not show");
                return;
            }
            fromPress.push_back(times->first);
            fromKey.push_back(times->second);
        }
        state.SetIterationTime(median(fromPress) / 1e3);
    }
    state.counters["press_to_paint_ms"] = median(fromPress);
    state.counters["key_to_paint_ms"] = median(fromKey);
    state.counters["first_press_ms"] = setup().firstPressMs;
    state.counters["prepare_ms"] = setup().prepareMs;
    state.counters["words"] = double(setup().words);
}

// A name stored as it is copied.
void BM_ShortcutToPopupPainted_Exact(benchmark::State& state) {
    lookUpBench(state, QStringLiteral("آسپرین"));
}
BENCHMARK(BM_ShortcutToPopupPainted_Exact)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// A misspelt name: no name holds it, the close names answer.
void BM_ShortcutToPopupPainted_Misspelt(benchmark::State& state) {
    lookUpBench(state, QStringLiteral("آسپیرین"));
}
BENCHMARK(BM_ShortcutToPopupPainted_Misspelt)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    const QStringList missing = XvfbServer::missingTools();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "lookup_bench needs %s\n", qPrintable(missing.join(", ")));
        return 1;
    }
    XvfbServer x;
    if (!x.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(x.errorString()));
        return 1;
    }
    server = &x;
    qputenv("DISPLAY", x.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made.reset();  // while the application and its X connection are still there
    return 0;
}
