// Speed of the box store and the record stores on large word boxes.
//   build-bench/bench/store_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "database/abstract/open_box.h"
#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "support/bench_words.h"

namespace {

constexpr int kWords = 100000;

// One filled word box, shared by the reading benchmarks.
struct FilledBox {
    bench::StoreHome home;
    Category category = bench::makeCategory(1);
    QString file;

    explicit FilledBox(int count) {
        QList<Dictionary> words = bench::makeWords(category, count);
        DictionaryDatabase(category).addAll(words);
        file = Boxes::store().boxFilePath(DictionaryDatabase::boxNameFor(1));
    }
};

void BM_BoundReadAndDecrypt(benchmark::State& state) {
    FilledBox box(kWords);
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = bench::readAndDecrypt(box.file);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = bytes / 1e6;
}
BENCHMARK(BM_BoundReadAndDecrypt)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadAll(benchmark::State& state) {
    FilledBox box(kWords);
    const qint64 bytes = QFile(box.file).size();
    for (auto _ : state) {
        OpenBox open(DictionaryDatabase::boxNameFor(1));
        std::size_t n = 0;
        for (const auto& entry : open->entries()) {
            n += entry.value.isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_OpenAndReadAll)->Unit(benchmark::kMillisecond);

void BM_GetFromCategory(benchmark::State& state) {
    FilledBox box(kWords);
    for (auto _ : state) {
        auto words = DictionaryDatabase(box.category).getFromCategory(box.category);
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(BM_GetFromCategory)->Unit(benchmark::kMillisecond);

void BM_GetAllDictionaries10x20k(benchmark::State& state) {
    bench::StoreHome home;
    CategoryDatabase categories;
    for (int c = 1; c <= 10; ++c) {
        const Category category = categories.add(bench::makeCategory(c));
        QList<Dictionary> words = bench::makeWords(category, 20000, static_cast<unsigned>(c));
        DictionaryDatabase(category).addAll(words);
    }
    for (auto _ : state) {
        auto all = DictionaryDatabase::getAllDictionaries(categories);
        benchmark::DoNotOptimize(all.size());
    }
}
BENCHMARK(BM_GetAllDictionaries10x20k)->Unit(benchmark::kMillisecond);

void BM_AddAll(benchmark::State& state) {
    bench::StoreHome home;
    const Category category = bench::makeCategory(1);
    const QList<Dictionary> words = bench::makeWords(category, kWords);
    for (auto _ : state) {
        DictionaryDatabase store(category);
        store.clear();
        QList<Dictionary> batch = words;
        store.addAll(batch);
    }
}
BENCHMARK(BM_AddAll)->Unit(benchmark::kMillisecond);

void BM_UpdateOneWordIn100k(benchmark::State& state) {
    FilledBox box(kWords);
    DictionaryDatabase store(box.category);
    Dictionary word = bench::makeWords(box.category, 1).first();
    word.id = kWords / 2;
    for (auto _ : state) {
        word.description = QStringLiteral("شرح تازه");
        benchmark::DoNotOptimize(store.update(word));
    }
}
BENCHMARK(BM_UpdateOneWordIn100k)->Unit(benchmark::kMillisecond);

void BM_ThousandSinglePuts(benchmark::State& state) {
    bench::StoreHome home;
    const Category category = bench::makeCategory(2);
    const QList<Dictionary> words = bench::makeWords(category, 1000);
    for (auto _ : state) {
        OpenBox open(QStringLiteral("puts"));
        open->clear();
        for (int i = 0; i < words.size(); ++i) {
            open->put(box_store::BoxKey(static_cast<std::uint32_t>(i)),
                      box_store::BoxValue(std::make_shared<StoredRecord<Dictionary>>(words[i])));
        }
    }
}
BENCHMARK(BM_ThousandSinglePuts)->Unit(benchmark::kMillisecond);

void BM_Compaction(benchmark::State& state) {
    bench::StoreHome home;
    const Category category = bench::makeCategory(3);
    const QList<Dictionary> words = bench::makeWords(category, kWords);
    for (auto _ : state) {
        state.PauseTiming();
        OpenBox open(QStringLiteral("compact"));
        open->clear();
        std::vector<box_store::BoxValue> values;
        for (const auto& w : words) {
            values.emplace_back(std::make_shared<StoredRecord<Dictionary>>(w));
        }
        open->addAll(std::move(values));
        // Tombstones for a tenth of the words (below the automatic threshold).
        for (std::uint32_t k = 0; k < kWords / 10; k += 2) {
            open->remove(box_store::BoxKey(k));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(open->compact());
    }
}
BENCHMARK(BM_Compaction)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
