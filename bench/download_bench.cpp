// Speed of downloading and saving one large category: the fetch from the
// development service, the parse, and each store step, then the whole
// download through the download screen's state holder with the longest
// stretch the event loop was held up.
//   build-bench/bench/download_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "api_service/api_call.h"
#include "api_service/category_repository.h"
#include "api_service/clients/api_client.h"
#include "api_service/dictionary_repository.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "support/bench_run.h"
#include "support/bench_session.h"
#include "support/bench_words.h"
#include "support/dev_service_process.h"
#include "support/event_loop_watch.h"
#ifdef KOLORA_BENCH_WITH_UI
#include "jobs/job_tracker.h"
#include "page/categories/categories_cubit.h"
#endif

namespace {

constexpr int kWords = 100000;

using bench::runToEnd;
using bench::spinUntil;

// The service with the synthetic category, a signed-in session and the
// registry, once per run.
struct Service {
    DevServiceProcess process;
    Category category;
    QByteArray body;  // the category's words as the service sends them
    bool ready = false;

    Service() {
        if (bench::startSignedInSession(
                process, {QStringLiteral("--synthetic-words"), QString::number(kWords)})
                .isEmpty()) {
            return;
        }
        auto categories = runToEnd(sl<CategoryRepository>().getCategories());
        if (!categories.isSuccess()) {
            return;
        }
        for (const Category& c : categories.data()) {
            if (c.title == QStringLiteral("واژه‌های آزمایشی")) {
                category = c;
            }
        }
        body = fetch();
        ready = category.id.has_value() && !body.isEmpty();
    }

    QString path() const { return QStringLiteral("categories/%1/dictionaries").arg(*category.id); }

    QByteArray fetch() const {
        HttpOutcome outcome = runToEnd(sl<ApiClient>().init().send(HttpRequest::get(path())));
        const auto* response = std::get_if<HttpResponse>(&outcome);
        return response ? response->body : QByteArray();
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

void BM_Fetch(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = service().fetch().size();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["body_MB"] = bytes / 1e6;
}
BENCHMARK(BM_Fetch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The answer into records, wall time (a large answer is read on two threads). Letting go
// of the records is not reading them: it is timed apart (`release_ms`), as simdjson's
// bounds keep their parser's memory between runs.
void BM_Parse(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    double releaseMs = 0;
    for (auto _ : state) {
        QList<Dictionary> words = ApiCall::readList<Dictionary>(service().body);
        benchmark::DoNotOptimize(words.size());
        state.PauseTiming();
        QElapsedTimer release;
        release.start();
        words = {};
        releaseMs += release.nsecsElapsed() / 1e6;
        state.ResumeTiming();
    }
    state.counters["release_ms"] = releaseMs / double(state.iterations());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond)->UseRealTime();

// The JSON text alone, without building records: the share of the parse that
// belongs to the JSON reader.
void BM_ParseJsonOnly(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    for (auto _ : state) {
        QJsonArray array = ApiCall::parseArray(service().body);
        benchmark::DoNotOptimize(array.size());
    }
}
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);

// Bounds for the parse: simdjson's own reading of the same text, no records.
// The DOM parser runs the best kernel of this processor (chosen at run time);
// the On-Demand walk is the reader the program uses, visiting every value as
// the records do. Both reuse their parser, so no fresh memory is paid per run.
void BM_Bound_SimdjsonDom(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    const simdjson::padded_string text(service().body.constData(),
                                       std::size_t(service().body.size()));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) {
            state.SkipWithError("simdjson refused the answer");
            return;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetLabel(simdjson::get_active_implementation()->name());
}
BENCHMARK(BM_Bound_SimdjsonDom)->Unit(benchmark::kMillisecond);

std::size_t visit(simdjson::ondemand::value value) {
    switch (value.type().value_unsafe()) {
        case simdjson::ondemand::json_type::object: {
            std::size_t n = 0;
            for (auto field : value.get_object().value_unsafe()) {
                n += field.unescaped_key().value_unsafe().size();
                n += visit(field.value().value_unsafe());
            }
            return n;
        }
        case simdjson::ondemand::json_type::array: {
            std::size_t n = 0;
            for (auto element : value.get_array().value_unsafe()) {
                n += visit(element.value_unsafe());
            }
            return n;
        }
        case simdjson::ondemand::json_type::string:
            return value.get_string().value_unsafe().size();
        case simdjson::ondemand::json_type::number:
            return std::size_t(value.get_double().value_unsafe());
        case simdjson::ondemand::json_type::boolean:
            return value.get_bool().value_unsafe() ? 1 : 0;
        case simdjson::ondemand::json_type::null:
            return 0;
    }
    return 0;
}

void BM_Bound_SimdjsonOnDemandWalk(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    const simdjson::padded_string text(service().body.constData(),
                                       std::size_t(service().body.size()));
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        simdjson::ondemand::document document = parser.iterate(text).value_unsafe();
        std::size_t n = 0;
        for (auto element : document.get_array().value_unsafe()) {
            n += visit(element.value_unsafe());
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Bound_SimdjsonOnDemandWalk)->Unit(benchmark::kMillisecond);

// The bound for the parse into records: the same work done the fastest way at hand.
// simdjson's DOM parser reads and checks the whole text (as our reader does: it refuses
// what the general reader refuses), then the same 100,000 `Dictionary` records are made
// from it, every text converted to UTF-16 into fresh memory, the authors and categories
// shared per id. A nested record is built once per id through its own JSON reader.
std::optional<QString> textOf(simdjson::simdjson_result<simdjson::dom::element> value) {
    std::string_view text;
    if (value.get(text)) {
        return std::nullopt;
    }
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<qint64> integerOf(simdjson::simdjson_result<simdjson::dom::element> value) {
    int64_t number = 0;
    if (value.get(number)) {
        return std::nullopt;
    }
    return number;
}

template <class T>
SharedRecord<T> sharedOf(simdjson::simdjson_result<simdjson::dom::element> value,
                         std::unordered_map<int64_t, SharedRecord<T>>& seen) {
    simdjson::dom::object object;
    if (value.get(object)) {
        return std::nullopt;
    }
    int64_t id = 0;
    if (object["id"].get(id)) {
        id = -1;
    }
    auto it = seen.find(id);
    if (it == seen.end()) {
        const std::string json = simdjson::minify(object);
        const QJsonObject parsed =
            QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size()))).object();
        it = seen.emplace(id, SharedRecord<T>(T::fromJson(parsed))).first;
    }
    return it->second;
}

void BM_Bound_SimdjsonIntoRecords(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    const simdjson::padded_string text(service().body.constData(),
                                       std::size_t(service().body.size()));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::array array;
        if (parser.parse(text).get(array)) {
            state.SkipWithError("simdjson refused the answer");
            return;
        }
        std::unordered_map<int64_t, SharedRecord<User>> users;
        std::unordered_map<int64_t, SharedRecord<Category>> categories;
        QList<Dictionary> words;
        words.reserve(qsizetype(array.size()));
        for (simdjson::dom::element element : array) {
            Dictionary word;
            word.id = integerOf(element["id"]);
            word.createdAt = textOf(element["created_at"]);
            word.updatedAt = textOf(element["updated_at"]);
            word.user = sharedOf(element["user"], users);
            word.category = sharedOf(element["category"], categories);
            word.name = textOf(element["name"]);
            word.description = textOf(element["description"]);
            bool visible = false;
            if (!element["is_visible"].get(visible)) {
                word.isVisible = visible;
            }
            words.append(std::move(word));
        }
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(BM_Bound_SimdjsonIntoRecords)->Unit(benchmark::kMillisecond);

void BM_RepositoryFetchAndParse(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    for (auto _ : state) {
        auto result =
            runToEnd(sl<DictionaryRepository>().getDictionariesOfCategory(service().category));
        benchmark::DoNotOptimize(result.isSuccess());
    }
}
BENCHMARK(BM_RepositoryFetchAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();

// clear + addAll of the category's word box; range(0): whether the box held
// the words already (a second download) or was empty (a first one).
void BM_ClearThenAddAll(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    bench::StoreHome home;
    const QList<Dictionary> parsed = ApiCall::readList<Dictionary>(service().body);
    DictionaryDatabase store(service().category);
    double clearMs = 0;
    double addAllMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.clear();
        if (state.range(0) == 1) {
            QList<Dictionary> old = parsed;
            store.addAll(old);
        }
        QList<Dictionary> words = parsed;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        store.clear();
        clearMs += t.nsecsElapsed() / 1e6;
        t.restart();
        store.addAll(words);
        addAllMs += t.nsecsElapsed() / 1e6;
    }
    state.counters["clear_ms"] = clearMs / static_cast<double>(state.iterations());
    state.counters["addAll_ms"] = addAllMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClearThenAddAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a download does now: the word box replaced in one step (the old box is not
// read); range(0) as above.
void BM_ReplaceAll(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    bench::StoreHome home;
    const QList<Dictionary> parsed = ApiCall::readList<Dictionary>(service().body);
    DictionaryDatabase store(service().category);
    for (auto _ : state) {
        state.PauseTiming();
        store.clear();
        if (state.range(0) == 1) {
            QList<Dictionary> old = parsed;
            store.addAll(old);
        }
        QList<Dictionary> words = parsed;
        state.ResumeTiming();
        store.replaceAll(words);
    }
}
BENCHMARK(BM_ReplaceAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Parse and save together, as the download does them.
void BM_ParseThenReplaceAll(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    bench::StoreHome home;
    DictionaryDatabase store(service().category);
    for (auto _ : state) {
        QList<Dictionary> words = ApiCall::readList<Dictionary>(service().body);
        store.replaceAll(words);
    }
}
BENCHMARK(BM_ParseThenReplaceAll)->Unit(benchmark::kMillisecond);

// Dropping the category's suggestions: 50 of it among 200 kept ones.
void BM_SuggestionDrop(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    bench::StoreHome home;
    DictionarySuggestionDatabase suggestions;
    const Category other = bench::makeCategory(999999);
    for (auto _ : state) {
        state.PauseTiming();
        suggestions.clear();
        for (int i = 0; i < 200; ++i) {
            const Category& c = i % 4 == 0 ? service().category : other;
            Dictionary word;
            word.name = QStringLiteral("واژه %1").arg(i);
            word.description = QStringLiteral("توضیح");
            word.databaseId = i + 1;
            word.category = SharedRecord<Category>(c);
            suggestions.recordAdd(word, c);
        }
        state.ResumeTiming();
        suggestions.deleteCategory(service().category);
    }
}
BENCHMARK(BM_SuggestionDrop)->Unit(benchmark::kMillisecond);

// Saving the category (replacing the stored one) among 30 stored categories.
void BM_CategorySave(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    bench::StoreHome home;
    CategoryDatabase categories;
    for (int i = 1; i <= 29; ++i) {
        categories.add(bench::makeCategory(1000 + i));
    }
    categories.add(service().category);
    for (auto _ : state) {
        Category c = service().category;
        c.savedInDatabaseAt = QStringLiteral("2024-05-01 13:45:10.123456");
        categories.add(c);
        benchmark::DoNotOptimize(categories.getAll().size());
    }
}
BENCHMARK(BM_CategorySave)->Unit(benchmark::kMillisecond);

#ifdef KOLORA_BENCH_WITH_UI
// The whole download as the screen runs it: tap, fetch, parse, the save on
// its worker thread, the suggestion drop and the category save. Counter: the
// longest time the event loop could not run (bench::EventLoopWatch).
// range(0): first download (empty store) or second (the box full).
void BM_DownloadThroughCubit(benchmark::State& state) {
    REQUIRE_SERVICE(state);
    bench::StoreHome home;
    double worstBlockMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sl<CategoryDatabase>().clear();
        if (state.range(0) == 1) {
            QList<Dictionary> old = ApiCall::readList<Dictionary>(service().body);
            DictionaryDatabase(service().category).addAll(old);
        } else {
            DictionaryDatabase(service().category).clear();
        }
        auto cubit = std::make_unique<CategoriesCubit>();
        runToEnd([](CategoriesCubit* c) -> QCoro::Task<bool> {
            auto call = c->getCategories();
            co_await std::move(call);
            co_return true;
        }(cubit.get()));
        int index = -1;
        const auto& list = *cubit->state().categories;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == service().category.id) {
                index = static_cast<int>(i);
            }
        }
        bench::EventLoopWatch watch;
        QObject::connect(cubit.get(), &CubitBase::stateChanged, cubit.get(), [&] {
            if (qEnvironmentVariableIsSet("KOLORA_BENCH_TRACE")) {
                qInfo("state at %.1f ms, saves pending %d", watch.sinceStartMs(),
                      cubit->pendingSaves());
            }
        });
        state.ResumeTiming();
        watch.start();
        (void)cubit->onDownloadTap(index);
        bench::spinUntil([&] { return cubit->canPop() && JobTracker::instance().running() == 0; });
        watch.stop();
        state.PauseTiming();
        worstBlockMs = std::max(worstBlockMs, watch.longestMs());
        if (list[static_cast<size_t>(index)].state != CategoryState::complete) {
            state.SkipWithError("the download did not complete");
        }
        cubit.reset();
        state.ResumeTiming();
    }
    state.counters["max_ui_block_ms"] = worstBlockMs;
}
BENCHMARK(BM_DownloadThroughCubit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv, [] {
        ApiClient::shutdown();
        ServiceLocator::instance().reset();
    });
}
