// Speed of the box store and the record stores on large word boxes, beside the machine's
// bound for the same file (streamed through a reused buffer and decrypted; `openssl enc -d`).
//   build-bench/bench/store_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "core/heap.h"
#include "database/abstract/open_box.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/box_store.h"
#include "database/box_store/frame_loader.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "support/bench_run.h"
#include "support/bench_words.h"

namespace {

constexpr int kWords = 100000;
// Description lengths of the whole-file benchmarks' boxes (their last argument): 12 words
// make a 52 MB box of 100,000 words, 60 words a 98 MB one.
constexpr int kShortDescriptions = 12;
constexpr int kLongDescriptions = 60;

void descriptionLengths(benchmark::internal::Benchmark* b, std::vector<std::int64_t> before) {
    for (const int words : {kShortDescriptions, kLongDescriptions}) {
        std::vector<std::int64_t> args = before;
        args.push_back(words);
        b->Args(args);
    }
}

// One filled word box, shared by the reading benchmarks.
struct FilledBox {
    // Declared first because the order matters: the store is set up in this folder before the
    // constructor body writes the words, and it is torn down last, after the other members are
    // gone.
    bench::StoreHome home;
    Category category = bench::makeCategory(1);
    QString file;

    explicit FilledBox(int count, int descriptionWords = kShortDescriptions) {
        QList<Dictionary> words = bench::makeWords(category, count, 7, descriptionWords);
        DictionaryDatabase(category).addAll(words);
        file = Boxes::store().boxFilePath(DictionaryDatabase::boxNameFor(1));
    }
};

// Whether a benchmark's store keeps boxes read between operations (argument 1) or reads
// every box again at every operation (argument 0).
void setWarm(const benchmark::State& state) {
    // Argument 1 gives a budget of 256 << 20 = 268435456 bytes (256 MiB), argument 0 gives none.
    // Call it after the StoreHome is made, since the budget is set on the store that home has set
    // up.
    Boxes::store().setWarmBudget(state.range(0) ? std::uint64_t(256) << 20 : 0);
}

void BM_BoundStreamDecrypt(benchmark::State& state) {
    FilledBox box(kWords, int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = bench::streamAndDecrypt(box.file);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = bytes / 1e6;
}
BENCHMARK(BM_BoundStreamDecrypt)
    ->Apply([](auto* b) { descriptionLengths(b, {}); }) -> Unit(benchmark::kMillisecond);

// Runs a program to its end under GNU time; answers its peak resident memory in megabytes,
// or -1 when it could not run or failed. (A child started from this process itself would
// report this process's peak: the high-water mark survives into the program it runs.)
double runProgram(const std::vector<std::string>& programArgs) {
    // The process id in the name keeps two benchmark runs at the same time from overwriting each
    // other's report. Runs within one process share the file, which works because each is waited
    // for before the next starts.
    const std::string report =
        QDir::tempPath().toStdString() + "/store_bench_rss_" + std::to_string(::getpid());
    std::vector<std::string> args = {"/usr/bin/time", "-f", "%M", "-o", report};
    args.insert(args.end(), programArgs.begin(), programArgs.end());
    std::vector<char*> argv;
    for (const std::string& a : args) {
        // These pointers lead into the strings of args, so args must not change or go out of scope
        // before posix_spawn has returned. The cast is there because posix_spawn takes char*
        // const[]; the null pushed after the loop marks the end of the list.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's standard output is dropped so that it does not mix with the benchmark's table.
    // Standard error is left as it is, so its error messages still reach the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, with 0 for success, so errno is not looked at.
    // It does no PATH search, which is why argv[0] has to be a full path.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    // GNU time ends with the exit status of the program it ran, so this one check covers a failure
    // of either. It has to come before the report is read, because after a failure time writes a
    // message ahead of the number.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    QFile file(QString::fromStdString(report));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // The %M format gives kilobytes: a report of "5120" becomes 5.0. The trim takes off the line
    // end, without which the whole text would have to parse as a number.
    return file.readAll().trimmed().toDouble() / 1024.0;
}

// Peer bound, a process: `openssl enc -d` of the same box file (as one cipher stream).
void BM_OpensslDecryptProcess(benchmark::State& state) {
    FilledBox box(kWords, int(state.range(0)));
    const QByteArray key = bench::kKey.toLatin1().toHex();
    const std::vector<std::string> args = {"/usr/bin/openssl",
                                           "enc",
                                           "-d",
                                           "-aes-256-cbc",
                                           "-nopad",
                                           "-K",
                                           key.toStdString(),
                                           "-iv",
                                           std::string(32, '0'),
                                           "-in",
                                           box.file.toStdString(),
                                           "-out",
                                           "/dev/null"};
    double peak = 0;
    for (auto _ : state) {
        peak = runProgram(args);
        if (peak < 0) {
            state.SkipWithError("openssl enc -d did not run");
            break;
        }
    }
    state.counters["peak_RSS_MB"] = peak;
}
BENCHMARK(BM_OpensslDecryptProcess)->Apply([](auto* b) {
                                       descriptionLengths(b, {});
                                   }) -> Unit(benchmark::kMillisecond) -> UseRealTime();

#ifdef KOLORA_STORE_TOOL
// `kolora-store check` of the same box file: every frame checked, decrypted and decoded.
void BM_CheckProcess(benchmark::State& state) {
    FilledBox box(kWords, int(state.range(0)));
    const QString keyFile = box.home.path() + QStringLiteral("/key.txt");
    {
        QFile file(keyFile);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the key file");
            return;
        }
        file.write(bench::kKey.toLatin1() + "\n");
    }
    const std::vector<std::string> args = {KOLORA_STORE_TOOL,
                                           "--home",
                                           box.home.path().toStdString(),
                                           "--key-file",
                                           keyFile.toStdString(),
                                           "check",
                                           DictionaryDatabase::boxNameFor(1).toStdString()};
    double peak = 0;
    for (auto _ : state) {
        peak = runProgram(args);
        if (peak < 0) {
            state.SkipWithError("kolora-store check failed");
            break;
        }
    }
    state.counters["peak_RSS_MB"] = peak;
}
BENCHMARK(BM_CheckProcess)->Apply([](auto* b) {
                              descriptionLengths(b, {});
                          }) -> Unit(benchmark::kMillisecond) -> UseRealTime();
#endif

// Argument 0: every opening reads the file (cold); 1: the box was read by the operation
// before (warm). Then the description length.
void BM_OpenAndReadAll(benchmark::State& state) {
    FilledBox box(kWords, int(state.range(1)));
    setWarm(state);
    const qint64 bytes = QFile(box.file).size();
    // Where the time goes: the opening, the reading and the closing, in milliseconds each.
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> opening{}, reading{}, closing{};
    for (auto _ : state) {
        const auto start = Clock::now();
        std::optional<OpenBox> open(std::in_place, DictionaryDatabase::boxNameFor(1));
        const auto opened = Clock::now();
        std::size_t n = 0;
        for (const auto& entry : (*open)->entries()) {
            n += entry.value.isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(n);
        const auto read = Clock::now();
        open.reset();
        opening += opened - start;
        reading += read - opened;
        closing += Clock::now() - read;
    }
    const double rounds = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["open_ms"] = opening.count() / rounds;
    state.counters["read_ms"] = reading.count() / rounds;
    state.counters["close_ms"] = closing.count() / rounds;
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_OpenAndReadAll)
    ->Apply([](auto* b) {
        descriptionLengths(b, {0});
        descriptionLengths(b, {1});
    })
    // Both threads of the opening in the CPU column; wall time stays the figure.
    -> MeasureProcessCPUTime() -> UseRealTime() -> Unit(benchmark::kMillisecond);

// A box file held in memory, as the frame walk reads it.
class MemoryFrameSource final : public box_store::FrameSource {
  public:
    explicit MemoryFrameSource(const QByteArray& bytes) : bytes_(bytes) {}
    box_store::IoStatus readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                               std::size_t& got) const override {
        got = offset < std::uint64_t(bytes_.size())
                  ? std::min<std::size_t>(out.size(), std::size_t(bytes_.size()) - offset)
                  : 0;
        if (got > 0) {
            std::memcpy(out.data(), bytes_.constData() + offset, got);
        }
        return {};
    }

  private:
    const QByteArray& bytes_;
};

// The frame walk of an opening on one thread or two (first argument), values kept, over a
// box of `words` words (second) read from memory: where two threads start to pay.
void BM_FrameWalk(benchmark::State& state) {
    const auto threads =
        state.range(0) == 1 ? box_store::WalkThreads::one : box_store::WalkThreads::two;
    FilledBox box(int(state.range(1)));
    QFile file(box.file);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot read the box file");
        return;
    }
    const QByteArray bytes = file.readAll();
    const MemoryFrameSource source(bytes);
    box_store::BoxCipher cipher(box_store::BoxCipherKey::fromString(bench::kKey));
    for (auto _ : state) {
        auto index = std::make_unique<box_store::BoxIndex>();
        const box_store::LoadResult result = box_store::loadFrames(
            source, std::uint64_t(bytes.size()), cipher, Boxes::store().records(), *index,
            box_store::LoadedValues::kept, threads);
        benchmark::DoNotOptimize(result.goodFrames);
        state.PauseTiming();  // letting go of the records is no part of the walk
        index.reset();
        state.ResumeTiming();
    }
    state.counters["file_KB"] = double(bytes.size()) / 1e3;
}
BENCHMARK(BM_FrameWalk)
    ->ArgsProduct({{1, 2}, {100, 300, 1000, 3000, 10000, 100000}})
    ->Unit(benchmark::kMicrosecond);

// Resident memory of this process, in bytes.
double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident size in pages. With pages of 4096 bytes, 25000
    // pages give 102400000 bytes. A file that can't be read or is too short gives 0.
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) : 0;
}

// The memory a warm box of 100,000 words holds (resident growth once the freed pages are
// handed back), beside the store's estimate that its budget counts.
void BM_WarmBoxMemory(benchmark::State& state) {
    FilledBox box(kWords);
    const QString name = DictionaryDatabase::boxNameFor(1);
    double held = 0;
    double estimate = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The baseline must not contain a warm box from the pass before, nor freed pages the heap
        // still keeps. So the budget goes to 0 and the heap is emptied first; the budget of 1 GiB
        // comes after the reading.
        Boxes::store().setWarmBudget(0);
        Heap::giveBackFreed();
        const double before = residentBytes();
        Boxes::store().setWarmBudget(std::uint64_t(1) << 30);
        state.ResumeTiming();
        { OpenBox open(name); }
        state.PauseTiming();
        // The box was closed at the end of its block, so what has grown since the baseline is what
        // the store keeps warm. Giving back freed pages first keeps the temporary memory of
        // reading out of the figure.
        Heap::giveBackFreed();
        held = residentBytes() - before;
        estimate = double(Boxes::store().warmBoxes().heldBytes());
        state.ResumeTiming();
    }
    state.counters["held_MB"] = held / 1e6;
    state.counters["estimate_MB"] = estimate / 1e6;
}
// Three fixed passes. The counters keep the values of the last one, while the time is the average
// of the openings.
BENCHMARK(BM_WarmBoxMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GetFromCategory(benchmark::State& state) {
    FilledBox box(kWords);
    setWarm(state);
    for (auto _ : state) {
        // The database object is made anew in each pass, so its construction is part of the time.
        auto words = DictionaryDatabase(box.category).getFromCategory(box.category);
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(BM_GetFromCategory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GetAllDictionaries10x20k(benchmark::State& state) {
    bench::StoreHome home;
    CategoryDatabase categories;
    for (int c = 1; c <= 10; ++c) {
        const Category category = categories.add(bench::makeCategory(c));
        // The category number is the seed, so the ten boxes hold different words. Ids start again
        // at 1 in each category, so a word is identified by its category and id together.
        QList<Dictionary> words = bench::makeWords(category, 20000, static_cast<unsigned>(c));
        DictionaryDatabase(category).addAll(words);
    }
    setWarm(state);
    for (auto _ : state) {
        auto all = DictionaryDatabase::getAllDictionaries(categories);
        benchmark::DoNotOptimize(all.size());
    }
}
BENCHMARK(BM_GetAllDictionaries10x20k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AddAll(benchmark::State& state) {
    bench::StoreHome home;
    const Category category = bench::makeCategory(1);
    const QList<Dictionary> words = bench::makeWords(category, kWords);
    for (auto _ : state) {
        DictionaryDatabase store(category);
        // Emptying the box is part of the measured time. Without it the passes after the first
        // would add to a box that already holds the same 100000 ids.
        store.clear();
        // addAll gets a list of its own in each pass, so the const source list stays the same for
        // the next one.
        QList<Dictionary> batch = words;
        store.addAll(batch);
    }
}
BENCHMARK(BM_AddAll)->Unit(benchmark::kMillisecond);

void BM_UpdateOneWordIn100k(benchmark::State& state) {
    FilledBox box(kWords);
    setWarm(state);
    DictionaryDatabase store(box.category);
    Dictionary word = bench::makeWords(box.category, 1).first();
    // Picks id 50000, in the middle of the box, in place of the id 1 that makeWords gave to its
    // single word.
    word.id = kWords / 2;
    for (auto _ : state) {
        word.description = QStringLiteral("شرح تازه");
        benchmark::DoNotOptimize(store.update(word));
    }
}
BENCHMARK(BM_UpdateOneWordIn100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ThousandSinglePuts(benchmark::State& state) {
    bench::StoreHome home;
    const Category category = bench::makeCategory(2);
    const QList<Dictionary> words = bench::makeWords(category, 1000);
    for (auto _ : state) {
        OpenBox open(QStringLiteral("puts"));
        // Each pass starts from an empty box, so the puts add new keys and do not replace those of
        // the pass before. The time shown is for opening, clearing and 1000 puts together; divide
        // by 1000 for one put.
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
        // Filling the box is left out of the time. The box lives on in the same home between
        // passes, so it is cleared and filled again to give each compaction the same amount of
        // work.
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
            // Removes the even keys from 0 to 9998, which makes 5000 calls.
            open->remove(box_store::BoxKey(k));
        }
        state.ResumeTiming();
        // The box is closed at the end of the pass, after the timer was started again, so closing
        // counts along with the compaction.
        benchmark::DoNotOptimize(open->compact());
    }
}
BENCHMARK(BM_Compaction)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
