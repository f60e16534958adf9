// "Download everything" from the development service: 20 categories of 10,000 words each,
// from the tap to every row saved, through the download screen's state holder, beside curl
// fetching the same answers four at a time from the same service in the same run. The steps
// in between are timed on their own: the program's client fetching every answer (no parse),
// the parse of one answer, and the save of one category (journal, word box written and
// flushed, suggestions, category).
//   build/bench/download_all_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <memory>
#include <vector>

#include "api_service/api_call.h"
#include "api_service/category_repository.h"
#include "api_service/clients/api_client.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/category_download_commit.h"
#include "database/dictionary_database.h"
#include "jobs/job_tracker.h"
#include "page/categories/categories_cubit.h"
#include "support/bench_run.h"
#include "support/bench_session.h"
#include "support/bench_words.h"
#include "support/dev_service_process.h"
#include "support/event_loop_watch.h"
#include "utils/category_moments.h"

namespace {

constexpr int kCategories = 20;
constexpr int kWordsEach = 10000;
// curl's peer fetches this many answers at once.
constexpr int kCurlParallel = 4;

using bench::runToEnd;
using bench::spinUntil;

// The service with the synthetic categories (and the seed's own), a signed-in session and
// the registry, once per run.
struct Service {
    DevServiceProcess process;
    QString token;
    // Every category the download fetches: the synthetic ones and the seed's.
    std::vector<Category> categories;
    bool ready = false;

    Service() {
        token = bench::startSignedInSession(
            process, {QStringLiteral("--synthetic-words"), QString::number(kWordsEach),
                      QStringLiteral("--synthetic-categories"), QString::number(kCategories)});
        if (token.isEmpty()) {
            return;
        }
        auto listed = runToEnd(sl<CategoryRepository>().getCategories());
        if (!listed.isSuccess()) {
            return;
        }
        for (const Category& c : listed.data()) {
            if (c.id) {
                categories.push_back(c);
            }
        }
        ready = categories.size() >= std::size_t(kCategories);
    }

    static QString path(const Category& c) {
        return QStringLiteral("categories/%1/dictionaries").arg(*c.id);
    }

    QByteArray fetch(const Category& c) const {
        HttpOutcome outcome = runToEnd(sl<ApiClient>().init().send(HttpRequest::get(path(c))));
        const auto* response = std::get_if<HttpResponse>(&outcome);
        return response ? response->body : QByteArray();
    }

    // One synthetic category and its answer, for the steps timed one category at a time.
    const Category& oneSynthetic() const {
        for (const Category& c : categories) {
            if (c.title &&
                c.title->startsWith(QStringLiteral("واژه‌های آزمایشی"))) {
                return c;
            }
        }
        return categories.front();
    }
};

Service& service() {
    static Service s;
    return s;
}

#define REQUIRE_SERVICE(state)                         \
    if (!service().ready) {                            \
        state.SkipWithError("no development service"); \
        return;                                        \
    }

// The peer: curl fetching every answer the download fetches, four at a time, into nothing.
void BM_CurlFetchAll(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("no curl");
        return;
    }
    QStringList args = {QStringLiteral("--silent"),
                        QStringLiteral("--fail"),
                        QStringLiteral("--parallel"),
                        QStringLiteral("--parallel-max"),
                        QString::number(kCurlParallel),
                        QStringLiteral("--cacert"),
                        service().process.caFile(),
                        QStringLiteral("--header"),
                        QStringLiteral("Authorization: Bearer ") + service().token};
    for (const Category& c : service().categories) {
        args << QStringLiteral("--output") << QStringLiteral("/dev/null")
             << service().process.baseUrl().toString() + Service::path(c);
    }
    for (auto _ : state) {
        QProcess process;
        process.start(curl, args);
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.counters["answers"] = double(service().categories.size());
}
BENCHMARK(BM_CurlFetchAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program's client fetching every answer at once, as the download does, keeping the
// bodies and reading nothing.
void BM_ClientFetchAll(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    double worstBlockMs = 0;
    double megabytes = 0;
    for (auto _ : state) {
        std::size_t done = 0;
        qint64 bytes = 0;
        auto fetch = [](QString path, std::size_t* done, qint64* bytes) -> QCoro::Task<> {
            QCoro::Task<HttpOutcome> sending = sl<ApiClient>().init().send(HttpRequest::get(path));
            HttpOutcome outcome = co_await std::move(sending);
            if (const auto* response = std::get_if<HttpResponse>(&outcome)) {
                *bytes += response->body.size();
            }
            ++*done;
        };
        bench::EventLoopWatch watch;
        watch.start();
        for (const Category& c : service().categories) {
            (void)fetch(Service::path(c), &done, &bytes);
        }
        spinUntil([&] { return done == service().categories.size(); });
        watch.stop();
        worstBlockMs = std::max(worstBlockMs, watch.longestMs());
        megabytes = double(bytes) / 1e6;
    }
    state.counters["max_ui_block_ms"] = worstBlockMs;
    state.counters["bodies_MB"] = megabytes;
}
BENCHMARK(BM_ClientFetchAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// One answer of 10,000 words into records, as the download reads it off the event loop.
void BM_ParseOne(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    const QByteArray body = service().fetch(service().oneSynthetic());
    for (auto _ : state) {
        QList<Dictionary> words = ApiCall::readList<Dictionary>(body);
        benchmark::DoNotOptimize(words.size());
    }
    state.counters["body_MB"] = double(body.size()) / 1e6;
}
BENCHMARK(BM_ParseOne)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save of one category of 10,000 words, as the save queue runs it on its worker: the
// journal's intent, the word box written beside the old one, flushed and renamed, the kept
// suggestions, the category, the intent removed.
void BM_SaveOne(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    bench::StoreHome home;
    Category category = service().oneSynthetic();
    category.savedInDatabaseAt = CategoryMoments::format(CategoryMoments::nowMicros());
    const QList<Dictionary> words =
        ApiCall::readList<Dictionary>(service().fetch(service().oneSynthetic()));
    for (auto _ : state) {
        state.PauseTiming();
        QList<Dictionary> batch = words;
        state.ResumeTiming();
        CategoryDownloadCommit::store(category, batch);
    }
}
BENCHMARK(BM_SaveOne)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the tap on "download everything" until every row is saved and no job runs, with an
// empty store before each round. Counters: the longest time the event loop could not run,
// and when the first and the last row were saved.
void BM_DownloadAll(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    bench::StoreHome home;
    double worstBlockMs = 0;
    double firstSavedMs = 0;
    double lastSavedMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sl<CategoryDatabase>().clear();
        for (const Category& c : service().categories) {
            DictionaryDatabase(*c.id).clear();
        }
        auto cubit = std::make_unique<CategoriesCubit>();
        runToEnd([](CategoriesCubit* c) -> QCoro::Task<bool> {
            auto call = c->getCategories();
            co_await std::move(call);
            co_return true;
        }(cubit.get()));
        auto savedRows = [&] {
            std::size_t n = 0;
            for (const Category& c : *cubit->state().categories) {
                n += c.state == CategoryState::complete ? 1 : 0;
            }
            return n;
        };
        const std::size_t rows = cubit->state().categories->size();
        bench::EventLoopWatch watch;
        double first = 0;
        QObject::connect(cubit.get(), &CubitBase::stateChanged, cubit.get(), [&] {
            const std::size_t saved = savedRows();
            if (saved > 0 && first == 0) {
                first = watch.sinceStartMs();
            }
            if (qEnvironmentVariableIsSet("KOLORA_BENCH_TRACE")) {
                qInfo("state at %.1f ms: %zu of %zu rows saved", watch.sinceStartMs(), saved, rows);
            }
        });
        state.ResumeTiming();
        watch.start();
        cubit->onDownloadAllTap();
        spinUntil([&] { return savedRows() == rows && JobTracker::instance().running() == 0; });
        const double last = watch.sinceStartMs();
        watch.stop();
        state.PauseTiming();
        worstBlockMs = std::max(worstBlockMs, watch.longestMs());
        firstSavedMs = first;
        lastSavedMs = last;
        if (savedRows() != rows) {
            state.SkipWithError("the download did not complete");
        }
        cubit.reset();
        state.ResumeTiming();
    }
    state.counters["max_ui_block_ms"] = worstBlockMs;
    state.counters["first_saved_ms"] = firstSavedMs;
    state.counters["last_saved_ms"] = lastSavedMs;
}
BENCHMARK(BM_DownloadAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv, [] {
        ApiClient::shutdown();
        ServiceLocator::instance().reset();
    });
}
