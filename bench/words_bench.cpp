// Speed of the word list screens with every word of ten downloaded categories.
//   build-words/bench/words_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QThread>
#include <algorithm>
#include <numeric>

#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "page/common/words_list_body.h"
#include "page/search_dictionaries_page/search_dictionaries_cubit.h"
#include "page/search_dictionaries_page/search_dictionaries_page.h"
#include "support/bench_run.h"
#include "support/bench_words.h"
#include "support/event_loop_watch.h"
#include "utils/search_rule.h"
#include "widget/app_bars/app_bars.h"
#include "widget/buttons/menu_drop_down_button.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/text_fields/search_field.h"
#include "words/loaded_words.h"

namespace {

// Ten categories of 20,000 words make 200,000 in all, the larger size BM_Sort runs on and the row
// count BM_OpenSearchToShownList expects from the model.
constexpr int kCategories = 10;
constexpr int kWordsPerCategory = 20000;
// Each entry begins with the one before it, as when one word is typed on; the last step adds two
// letters at once.
const QStringList kTyped = {QStringLiteral("د"), QStringLiteral("دا"), QStringLiteral("دار"),
                            QStringLiteral("داروی")};

QList<Dictionary> allWords() {
    QList<Dictionary> all;
    // The last argument runs from 101 to 110, one value per category. StoredWords passes the same
    // values, so the lists in memory and in the store are requested alike.
    for (int c = 1; c <= kCategories; ++c) {
        all.append(bench::makeWords(bench::makeCategory(c), kWordsPerCategory, 100 + c));
    }
    return all;
}

const QList<Dictionary>& sharedWords() {
    // Built on the first call and kept for the whole run. The benchmarks call this ahead of their
    // loops, so making the words is not timed.
    static const QList<Dictionary> words = allWords();
    return words;
}

// Ten stored categories of 20,000 words each, made once.
struct StoredWords {
    // As a member it is constructed before the constructor's body registers the database and
    // writes the words, and it lives as long as the static StoredWords.
    bench::StoreHome home;
    StoredWords() {
        // The registry is emptied and given its CategoryDatabase first, because
        // sl<CategoryDatabase>() in the loop below looks it up there.
        ServiceLocator::instance().reset();
        ServiceLocator::instance().registerSingleton<CategoryDatabase>(
            std::make_shared<CategoryDatabase>());
        for (int c = 1; c <= kCategories; ++c) {
            const Category category = bench::makeCategory(c);
            sl<CategoryDatabase>().add(category);
            QList<Dictionary> words =
                bench::makeWords(category, kWordsPerCategory, 100 + static_cast<unsigned>(c));
            DictionaryDatabase(category).addAll(words);
        }
    }
};

StoredWords& storedWords() {
    // The first caller pays for writing all the words; later calls answer at once. The screen
    // benchmarks call it before their loops to keep that cost out of their times.
    static StoredWords stored;
    return stored;
}

long residentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident size in pages. Times 4 gives KiB with 4 KiB pages:
    // 25,600 pages read as 102,400 KiB. Without the file both readings are 0, and so is their
    // difference.
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// Filtering alone: the index kept beside the loaded list, one keystroke of the
// typed sequence per step.
void BM_FilterKeystroke_Index(benchmark::State& state) {
    const LoadedWords loaded(sharedWords());
    std::vector<double> ms;
    qsizetype kept = 0;
    // One iteration runs the whole typed sequence, so the library's time per iteration covers four
    // keystrokes, while `ms` gets one entry for each keystroke.
    for (auto _ : state) {
        for (const QString& query : kTyped) {
            QElapsedTimer t;
            t.start();
            // Overwritten by each query, so after the loop it holds the number of matches for the
            // last and longest one, which becomes "kept_last".
            kept = loaded.matching(query).size();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    bench::reportKeystrokes(state, ms);
    state.counters["kept_last"] = static_cast<double>(kept);
}
BENCHMARK(BM_FilterKeystroke_Index)->Unit(benchmark::kMillisecond);

// The plain rule, name by name, for comparison.
void BM_FilterKeystroke_PlainRule(benchmark::State& state) {
    const QList<Dictionary>& words = sharedWords();
    std::vector<double> ms;
    for (auto _ : state) {
        for (const QString& query : kTyped) {
            QElapsedTimer t;
            t.start();
            // The result is not used further; DoNotOptimize keeps the compiler from dropping the
            // work that makes it.
            benchmark::DoNotOptimize(Utils::indexesMatchingQuery(words, query, &Dictionary::name));
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    bench::reportKeystrokes(state, ms);
}
BENCHMARK(BM_FilterKeystroke_PlainRule)->Unit(benchmark::kMillisecond);

// A sort of the first N words: the first (sort keys made) and a later one.
void BM_Sort(benchmark::State& state) {
    const bool keysKept = state.range(0) == 1;
    // The second argument may not exceed the size of the shared list, since first() needs that
    // many elements; the larger one registered equals it.
    const QList<Dictionary> words = sharedWords().first(state.range(1));
    const LoadedWords loaded(words);
    QList<qsizetype> all(loaded.size());
    std::iota(all.begin(), all.end(), qsizetype(0));
    // One untimed sort makes the keys beforehand. It passes the other flag than the timed calls,
    // so those do not just repeat it.
    if (keysKept) {
        loaded.sorted(all, true);
    }
    for (auto _ : state) {
        // Keys stay with the object that made them, so measuring a first sort takes a new
        // LoadedWords in every iteration, built while the clock is paused.
        if (!keysKept) {
            state.PauseTiming();
            LoadedWords fresh(words);
            state.ResumeTiming();
            benchmark::DoNotOptimize(fresh.sorted(all, false));
            state.PauseTiming();
            // Assigning an empty object lets go of the sorted one's contents under the pause;
            // otherwise its destruction at the end of the block would be timed.
            fresh = LoadedWords();
            state.ResumeTiming();
        } else {
            benchmark::DoNotOptimize(loaded.sorted(all, false));
        }
    }
}
// The product gives four runs: without and with kept keys, each on 100,000 and on 200,000 words.
BENCHMARK(BM_Sort)
    ->ArgsProduct({{0, 1}, {100000, kCategories* kWordsPerCategory}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Opening the word search until its list shows every stored word, with and
// without the screen's fixed 400 ms wait; the longest time the event loop
// could not run meanwhile; and the memory the loaded screen holds.
void BM_OpenSearchToShownList(benchmark::State& state) {
    storedWords();
    long heldKiB = 0;
    qsizetype beside = 0;
    double afterWaitMs = 0;
    double longestStallMs = 0;
    bench::EventLoopWatch watch;
    for (auto _ : state) {
        const long before = residentKiB();
        QElapsedTimer t;
        t.start();
        watch.start();
        auto* page = new SearchDictionariesPage;
        page->resize(500, 800);
        page->show();
        bench::spinUntil([&] { return page->body()->isShowingList(); });
        // repaint() paints at once instead of queueing the work, so the time taken next includes
        // drawing the visible rows.
        page->body()->list()->viewport()->repaint();
        // With 650 ms elapsed and a wait of 400 ms this gives 250. It keeps the last iteration's
        // value, whereas longestStallMs keeps the largest of all. The library's own time still
        // includes the wait.
        afterWaitMs = t.nsecsElapsed() / 1e6 - SearchDictionariesCubit::kLoadWait.count();
        watch.stop();
        longestStallMs = std::max(longestStallMs, watch.longestMs());
        state.PauseTiming();
        // Read while the page still exists, as the figure is to show what the loaded screen holds.
        heldKiB = residentKiB() - before;
        beside = page->cubit().fullList().bytesHeldBeside();
        if (page->body()->model()->rowCount() != kCategories * kWordsPerCategory) {
            state.SkipWithError("not every word is listed");
        }
        // The page goes and queued events run while the clock is paused, so the next iteration
        // does not pay for them.
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["without_wait_ms"] = afterWaitMs;
    state.counters["max_ui_block_ms"] = longestStallMs;
    state.counters["held_MiB"] = heldKiB / 1024.0;
    state.counters["index_MiB"] = beside / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenSearchToShownList)->Unit(benchmark::kMillisecond)->Iterations(3);

// One keystroke through the whole screen: the field's text changes, the list
// is filtered, the model reset and the visible rows painted.
void BM_SearchScreenKeystroke(benchmark::State& state) {
    storedWords();
    auto* page = new SearchDictionariesPage;
    page->resize(500, 800);
    page->show();
    bench::spinUntil([&] { return page->body()->isShowingList(); });
    std::vector<double> ms;
    // One slot per typed query, holding its slowest time over all iterations.
    std::vector<double> worst(static_cast<std::size_t>(kTyped.size()), 0.0);
    for (auto _ : state) {
        for (qsizetype i = 0; i < kTyped.size(); ++i) {
            QElapsedTimer t;
            t.start();
            page->appBar()->field()->setText(kTyped[i]);
            page->body()->list()->viewport()->repaint();
            ms.push_back(t.nsecsElapsed() / 1e6);
            auto& w = worst[static_cast<std::size_t>(i)];
            w = std::max(w, ms.back());
        }
        state.PauseTiming();
        // Emptied outside the timed part, so that each pass types its first letter into an empty
        // field instead of replacing the last query.
        page->appBar()->field()->setText(QString());
        state.ResumeTiming();
    }
    for (std::size_t i = 0; i < worst.size(); ++i) {
        // Numbered from 1: "worst_ms_key1" belongs to the first, one-letter query.
        state.counters["worst_ms_key" + std::to_string(i + 1)] = worst[i];
    }
    bench::reportKeystrokes(state, ms);
    // The sort through the screen: until the sorted list is shown, less its 1 s wait.
    QElapsedTimer t;
    t.start();
    // Runs the second menu entry's action directly, without opening the menu. The field was
    // emptied after the last pass, so the sort meets the unfiltered list. It is measured once,
    // outside the loop.
    page->appBar()->sortButton()->entries()[1].action();
    bench::spinUntil([&] { return page->body()->isShowingList(); });
    page->body()->list()->viewport()->repaint();
    state.counters["screen_sort_ms"] =
        t.nsecsElapsed() / 1e6 - SearchDictionariesCubit::kSortWait.count();
    delete page;
}
BENCHMARK(BM_SearchScreenKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is constructed, which is when Qt reads it. A platform chosen by
    // the caller stays; otherwise the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return bench::runBenchmarks<QApplication>(argc, argv,
                                              [] { ServiceLocator::instance().reset(); });
}
