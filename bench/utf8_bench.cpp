// Converting stored texts from UTF-8: the texts of store_bench's word boxes (100,000 words:
// Persian names, descriptions of 12 or 60 words, dates; argument 1), each checked and
// converted as the box reader does it, beside QString::fromUtf8 of the same bytes.
//   build-bench/bench/utf8_bench
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <vector>

#include "core/utf8_text_paths.h"
#include "support/bench_run.h"
#include "support/bench_words.h"

namespace {

using utf8::detail::Path;

// The texts one after another in one buffer, as the decrypted frames hold them.
struct StoredTexts {
    QByteArray bytes;
    std::vector<std::span<const std::uint8_t>> texts;

    explicit StoredTexts(int descriptionWords) {
        const QList<Dictionary> words =
            bench::makeWords(bench::makeCategory(1), 100000, 7, descriptionWords);
        std::vector<qsizetype> ends;
        for (const Dictionary& word : words) {
            for (const std::optional<QString>& text :
                 {word.name, word.description, word.createdAt}) {
                bytes += text.value_or(QString()).toUtf8();
                ends.push_back(bytes.size());
            }
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        qsizetype start = 0;
        for (const qsizetype end : ends) {
            texts.emplace_back(data + start, std::size_t(end - start));
            start = end;
        }
    }
};

// The texts of the 52 MB box (descriptions of 12 words) or of the 98 MB one (60 words).
const StoredTexts& storedTexts(int descriptionWords) {
    static const StoredTexts shortTexts(12);
    static const StoredTexts longTexts(60);
    return descriptionWords == 12 ? shortTexts : longTexts;
}

template <class Convert>
void convertAll(benchmark::State& state, Convert convert) {
    const StoredTexts& stored = storedTexts(int(state.range(0)));
    for (auto _ : state) {
        for (const std::span<const std::uint8_t> text : stored.texts) {
            benchmark::DoNotOptimize(convert(text));
        }
    }
    state.SetBytesProcessed(state.iterations() * stored.bytes.size());
    state.counters["texts"] = double(stored.texts.size());
}

// Argument 2: the conversion, 1 the blocks where the processor has them (as utf8::decode
// chooses), 0 byte by byte.
Path pathOf(const benchmark::State& state) {
    return state.range(1) && utf8::detail::available(Path::blocks) ? Path::blocks
                                                                   : Path::byteByByte;
}

void textsAndPaths(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{12, 60}, {1, 0}})->Unit(benchmark::kMillisecond);
}

// Into strings, as the box reader gets them.
void BM_Utf8Decode(benchmark::State& state) {
    const Path path = pathOf(state);
    convertAll(state, [path](std::span<const std::uint8_t> text) {
        return utf8::detail::decodeWith(path, text);
    });
}
BENCHMARK(BM_Utf8Decode)->Apply(textsAndPaths);

// The conversion alone, into one buffer (no string made and dropped).
void BM_Utf8Convert(benchmark::State& state) {
    const Path path = pathOf(state);
    std::vector<char16_t> units(64 * 1024);
    convertAll(state, [&](std::span<const std::uint8_t> text) {
        return utf8::detail::convert(path, text, units.data(), units.size());
    });
}
BENCHMARK(BM_Utf8Convert)->Apply(textsAndPaths);

// Checking only, as `kolora-store check` reads the texts.
void BM_Utf8Check(benchmark::State& state) {
    const Path path = state.range(1) ? Path::blocks : Path::byteByByte;
    convertAll(state, [path](std::span<const std::uint8_t> text) {
        return utf8::detail::check(path, text);
    });
}
BENCHMARK(BM_Utf8Check)->Apply(textsAndPaths);

// The peer: Qt's converter (which replaces bad bytes rather than refusing them).
void BM_Utf8QStringFromUtf8(benchmark::State& state) {
    convertAll(state, [](std::span<const std::uint8_t> text) {
        return QString::fromUtf8(reinterpret_cast<const char*>(text.data()),
                                 qsizetype(text.size()));
    });
}
BENCHMARK(BM_Utf8QStringFromUtf8)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
