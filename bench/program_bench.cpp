// The whole program (the kolora executable, offscreen) of a signed-in user with 200,000
// downloaded words (ten categories of 20,000 from the development service, beside its own):
// how long a start takes to the first painted menu, and what the program holds in memory once
// the word search has been opened and closed.
//   build/bench/program_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// The store is filled once, through the program itself (signed in, "دانلود همه مطالب"); each
// repetition then starts the program over it, steered through its test driver:
//   window_ms, menu_ms   main() to the first painted window (the splash screen) and to the
//                        first painted menu, as the program reports them
//                        (KOLORA_STARTUP_REPORT); the splash screen's fixed wait of
//                        SplashCubit::kWait and the session's refresh from the service are in
//                        menu_ms
//   menu_less_wait_ms    menu_ms less that fixed wait: what the program itself takes
//   *_MiB                the driver's "memory" report after the menu showed (start_*) and two
//                        seconds after the word search, opened until its list was loaded, was
//                        closed again (the rest): resident size, its anonymous part, the C
//                        library's heap in use and free but kept, the warm boxes' estimate
//                        (records and index) and the word search's kept list and text indexes
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <optional>

#include "e2e/kolora_process.h"
#include "support/dev_service_process.h"

namespace {

constexpr int kCategories = 10;
constexpr int kWordsEach = 20000;
const QString kPhone = QStringLiteral("09127770041");
// The splash screen's fixed wait before it navigates (SplashCubit::kWait).
constexpr double kSplashWaitMs = 500;

QJsonObject byText(const QString& text) {
    return {{"text", text}};
}

// The service, and a store of the signed-in user with every category downloaded.
struct Prepared {
    DevServiceProcess service;
    QTemporaryDir folder;
    std::optional<KoloraProcess::Setup> setup;
    QString error;

    Prepared() {
        DevServiceProcess::Options options;
        options.extraArguments = {QStringLiteral("--synthetic-words"), QString::number(kWordsEach),
                                  QStringLiteral("--synthetic-categories"),
                                  QString::number(kCategories)};
        if (!service.start(options)) {
            error = service.errorString();
            return;
        }
        setup = KoloraProcess::Setup::inFolder(folder.path(), service.baseUrl().toString(),
                                               service.caFile());
        if (!setup) {
            error = QStringLiteral("no folder for the program");
            return;
        }
        KoloraProcess app;
        if (!app.start(*setup)) {
            error = app.errorString();
            return;
        }
        if (!signIn(app) || !downloadEverything(app)) {
            error = QStringLiteral("the store was not filled; on page %1").arg(app.topPage());
            setup.reset();
        }
        app.quit();
    }

    bool signIn(KoloraProcess& app) {
        if (!app.waitForTop(QStringLiteral("LoginPage")) || !app.click({{"class", "QCheckBox"}}) ||
            !app.type({{"class", "DigitsField"}, {"index", 0}}, kPhone) ||
            !app.click(byText(QStringLiteral("ارسال کد فعالسازی"))) ||
            !app.waitForText(QStringLiteral("تایید شماره موبایل"))) {
            return false;
        }
        const QString code =
            service.dev("GET", QStringLiteral("/dev/codes")).object().value(kPhone).toString();
        if (!app.type({{"class", "DigitsField"}, {"index", -1}}, code) ||
            !app.click(byText(QStringLiteral("تایید"))) ||
            !app.waitForTop(QStringLiteral("UpdateProfilePage")) ||
            !app.type({{"class", "QTextEdit"}, {"index", 0}}, QStringLiteral("سارا")) ||
            !app.type({{"class", "QTextEdit"}, {"index", 1}}, QStringLiteral("احمدی")) ||
            !app.click(byText(QStringLiteral("ثبت")))) {
            return false;
        }
        if (!app.waitForTop(QStringLiteral("MenuPage"))) {
            return false;
        }
        app.skipTourIfShown();
        return true;
    }

    bool downloadEverything(KoloraProcess& app) {
        if (!app.click({{"name", "downloadButton"}}) ||
            !app.waitForTop(QStringLiteral("CategoriesPage"))) {
            return false;
        }
        app.skipTourIfShown(500);
        if (!app.waitForText(QStringLiteral("دانلود همه مطالب")) ||
            !app.click(byText(QStringLiteral("دانلود همه مطالب")))) {
            return false;
        }
        int rows = 0;
        const QJsonObject count = {{"cmd", "count"}, {"class", "DownloadStateButton"}};
        if (!app.sendUntil(count, [&rows](const QJsonObject& a) {
                rows = a.value("count").toInt();
                return rows > kCategories;
            })) {
            return false;
        }
        QJsonObject done = count;
        done.insert("text", QStringLiteral("دانلود شده"));
        return app.sendUntil(
            done, [rows](const QJsonObject& a) { return a.value("count").toInt() == rows; },
            600000);
    }
};

std::unique_ptr<Prepared> prepared;

// "kolora: <what> painted after N ms" in the program's output, or -1.
double paintedAfter(const QString& output, const QString& what) {
    const QRegularExpression line(QStringLiteral("kolora: %1 painted after (\\d+) ms").arg(what));
    const QRegularExpressionMatch match = line.match(output);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

void addMemory(benchmark::State& state, const QJsonObject& report, const std::string& prefix) {
    for (auto it = report.begin(); it != report.end(); ++it) {
        QString name = it.key();
        if (name == QLatin1String("ok") || name == QLatin1String("warm_boxes")) {
            continue;
        }
        name.replace(QStringLiteral("_KiB"), QString())
            .replace(QStringLiteral("smaps_"), QString());
        state.counters[prefix + name.toStdString() + "_MiB"] = it.value().toDouble() / 1024.0;
    }
}

// With PROGRAM_BENCH_HOLD set, the filled store and the service are kept: the command that
// starts the program over them is printed, and the benchmark waits for a line on its input
// (for profiling one start by hand).
void holdIfAsked() {
    if (qEnvironmentVariableIsEmpty("PROGRAM_BENCH_HOLD") || !prepared->setup) {
        return;
    }
    const KoloraProcess::Setup& s = *prepared->setup;
    std::printf(
        "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=%s/runtime %s --service-url %s "
        "--ca-file %s --store-home %s --cipher-key-file %s --user-data %s\n"
        "(press Enter to go on)\n",
        qPrintable(s.userHome), KOLORA_EXECUTABLE, qPrintable(s.serviceUrl), qPrintable(s.caFile),
        qPrintable(s.storeHome), qPrintable(s.cipherKeyFile), qPrintable(s.userHome));
    std::fflush(stdout);
    std::getchar();
}

void BM_StartAndWordSearch(benchmark::State& state) {
    if (!prepared) {
        prepared = std::make_unique<Prepared>();
        holdIfAsked();
    }
    if (!prepared->setup) {
        state.SkipWithError(qPrintable(prepared->error));
        return;
    }
    for (auto _ : state) {
        KoloraProcess app;
        if (!app.start(*prepared->setup) || !app.waitForTop(QStringLiteral("MenuPage"))) {
            state.SkipWithError("the program did not show its menu");
            break;
        }
        // The report comes a turn of the event loop after the paint.
        QTest::qWait(300);
        const QString output = app.output();
        state.counters["window_ms"] = paintedAfter(output, QStringLiteral("first window"));
        const double menuMs = paintedAfter(output, QStringLiteral("menu"));
        state.counters["menu_ms"] = menuMs;
        state.counters["menu_less_wait_ms"] = menuMs < 0 ? -1 : menuMs - kSplashWaitMs;
        addMemory(state, app.send({{"cmd", "memory"}}), "start_");

        if (!app.click({{"class", "QToolButton"}, {"accessible", QStringLiteral("جستجو")}}) ||
            !app.waitForTop(QStringLiteral("SearchDictionariesPage"))) {
            state.SkipWithError("the word search did not open");
            break;
        }
        app.skipTourIfShown(1000);
        // The list is loaded once the search keeps it for the next opening.
        if (!app.sendUntil(
                {{"cmd", "memory"}},
                [](const QJsonObject& a) { return a.value("word_search_kept_KiB").toDouble() > 0; },
                60000)) {
            state.SkipWithError("the word search never loaded its list");
            break;
        }
        QTest::qWait(500);
        app.send({{"cmd", "key"}, {"class", "SearchDictionariesPage"}, {"key", "Esc"}});
        if (!app.waitForTop(QStringLiteral("MenuPage"))) {
            state.SkipWithError("the word search did not close");
            break;
        }
        QTest::qWait(2000);
        const QJsonObject after = app.send({{"cmd", "memory"}});
        addMemory(state, after, "");
        state.counters["warm_boxes"] = after.value("warm_boxes").toDouble();
        app.quit();
    }
}
BENCHMARK(BM_StartAndWordSearch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("KOLORA_STARTUP_REPORT", "1");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    prepared.reset();
    benchmark::Shutdown();
    return 0;
}
