// Searching the descriptions of 200,000 words and finding names close to a misspelt query.
//   build-core/bench/search_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "support/bench_run.h"
#include "support/bench_words.h"
#include "utils/description_index.h"
#include "utils/search_rule.h"
#include "utils/similar_names.h"

namespace {

constexpr int kWords = 200000;
constexpr qsizetype kDescriptionLength = 300;

// The generated words, each description lengthened to about 300 units with the
// descriptions of other words (chosen by a fixed seed), cut at a space.
QList<Dictionary> makeWordsWithLongDescriptions() {
    QList<Dictionary> words = bench::makeWords(bench::makeCategory(1), kWords, 11);
    QStringList pieces;
    pieces.reserve(words.size());
    for (const Dictionary& word : words) {
        pieces.append(*word.description);
    }
    std::mt19937 rng(23);
    for (Dictionary& word : words) {
        QString description = *word.description;
        while (description.size() <= kDescriptionLength) {
            description += QLatin1Char(' ') + pieces[static_cast<qsizetype>(rng() % kWords)];
        }
        description.truncate(description.lastIndexOf(QLatin1Char(' '), kDescriptionLength));
        word.description = description;
    }
    return words;
}

const QList<Dictionary>& sharedWords() {
    static const QList<Dictionary> words = makeWordsWithLongDescriptions();
    return words;
}

// Every prefix of `typed`, as the field holds it after each keystroke.
QStringList keystrokesOf(const QString& typed) {
    QStringList prefixes;
    for (qsizetype n = 1; n <= typed.size(); ++n) {
        prefixes.append(typed.first(n));
    }
    return prefixes;
}

// Typed queries: a phrase of the descriptions that grows rarer with each key; a term no
// description holds, whose first letter no description has (each key reads every text);
// and a term typed with alef madda, out of normal form, looked for in the stored texts.
const QStringList kTyped = {QStringLiteral("عفونت حاد"), QStringLiteral("پنی‌سیلین"),
                            QStringLiteral("آنتی‌بیوتیک")};

// Building the index, as the worker thread does when a list is loaded; freeing it is
// not timed.
void BM_DescriptionIndex_Build(benchmark::State& state) {
    const QList<Dictionary>& words = sharedWords();
    std::optional<Utils::DescriptionIndex> index;
    qsizetype bytes = 0;
    for (auto _ : state) {
        index.emplace(words);
        state.PauseTiming();
        bytes = index->bytesHeld();
        index.reset();
        state.ResumeTiming();
    }
    qsizetype units = 0;
    for (const Dictionary& word : words) {
        units += word.description->size();
    }
    state.counters["held_MiB"] = bytes / (1024.0 * 1024.0);
    state.counters["units_per_description"] = static_cast<double>(units) / words.size();
}
BENCHMARK(BM_DescriptionIndex_Build)->Unit(benchmark::kMillisecond)->Iterations(3);

const Utils::DescriptionIndex& sharedDescriptionIndex() {
    static const Utils::DescriptionIndex index(sharedWords());
    return index;
}

// One typed query (argument: its row in kTyped), a key at a time; every keystroke of
// every round is timed on its own.
void BM_DescriptionKeystroke_Index(benchmark::State& state) {
    const Utils::DescriptionIndex& index = sharedDescriptionIndex();
    const QStringList keys = keystrokesOf(kTyped[state.range(0)]);
    std::vector<double> ms;
    qsizetype found = 0;
    for (auto _ : state) {
        for (const QString& query : keys) {
            QElapsedTimer t;
            t.start();
            found = index.matching(query).size();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    bench::reportKeystrokes(state, ms);
    state.counters["found_last"] = static_cast<double>(found);
}
BENCHMARK(BM_DescriptionKeystroke_Index)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The plain rule, description by description, for comparison.
void BM_DescriptionKeystroke_PlainRule(benchmark::State& state) {
    const QList<Dictionary>& words = sharedWords();
    const QStringList keys = keystrokesOf(kTyped[state.range(0)]);
    std::vector<double> ms;
    for (auto _ : state) {
        for (const QString& query : keys) {
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(
                Utils::indexesMatchingQuery(words, query, &Dictionary::description));
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    bench::reportKeystrokes(state, ms);
}
BENCHMARK(BM_DescriptionKeystroke_PlainRule)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One word edited in the middle of the list, as the edit screen's save does: its
// description (and name) made longer, then shorter again.
void BM_EditOneWord(benchmark::State& state) {
    const QList<Dictionary>& words = sharedWords();
    const bool descriptions = state.range(0) == 0;
    std::optional<Utils::DescriptionIndex> index;
    std::optional<Utils::SimilarNames> names;
    if (descriptions) {
        index.emplace(words);
    } else {
        names.emplace(words);
    }
    const qsizetype position = words.size() / 2;
    const QString shorter = descriptions ? *words[position].description : *words[position].name;
    const QString longer = shorter + QStringLiteral(" آنتی‌بیوتیک");
    bool longNext = true;
    for (auto _ : state) {
        const QString& text = longNext ? longer : shorter;
        if (descriptions) {
            index->setDescription(position, text);
        } else {
            names->setName(position, text);
        }
        longNext = !longNext;
    }
    state.SetLabel(descriptions ? "description" : "name");
}
BENCHMARK(BM_EditOneWord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SimilarNames_Build(benchmark::State& state) {
    const QList<Dictionary>& words = sharedWords();
    std::optional<Utils::SimilarNames> names;
    qsizetype bytes = 0;
    for (auto _ : state) {
        names.emplace(words);
        state.PauseTiming();
        bytes = names->bytesHeld();
        names.reset();
        state.ResumeTiming();
    }
    state.counters["held_MiB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_SimilarNames_Build)->Unit(benchmark::kMillisecond)->Iterations(3);

const Utils::SimilarNames& sharedSimilarNames() {
    static const Utils::SimilarNames names(sharedWords());
    return names;
}

// The first name of the list with `syllables` syllables (two units each) holding a
// Farsi yeh and an alef.
QString nameWithSyllables(int syllables) {
    for (const Dictionary& word : sharedWords()) {
        if (word.name->size() == 2 * syllables && word.name->contains(QChar(0x06CC)) &&
            word.name->contains(QChar(0x0627))) {
            return *word.name;
        }
    }
    return {};
}

struct Misspelling {
    const char* label;
    QString query;
};

// Misspellings of names of the list, none of which a name matches by the search rule.
// The names are made of 28 two-unit syllables: a name of 2 syllables has 4 units, of 3
// has 6 (one edit allowed) and of 4 has 8 (two edits). The shortest names are the
// hardest case: a third of the list lies within reach of a 4-unit query by length.
std::vector<Misspelling> misspellings() {
    const QString four = nameWithSyllables(2);
    const QString six = nameWithSyllables(3);
    const QString eight = nameWithSyllables(4);
    QString substituted = six;
    substituted[2] = QChar(0x0641);  // feh
    QString missing = six;
    missing.remove(3, 1);
    QString swapped = eight;
    std::swap(swapped[2], swapped[3]);
    QString twoEdits = eight;
    twoEdits[1] = QChar(0x0642);  // qaf
    twoEdits.remove(5, 1);
    QString foldOnly = eight;
    foldOnly.replace(QChar(0x06CC), QChar(0x064A));  // Arabic yeh
    foldOnly.replace(QChar(0x0627), QChar(0x0622));  // alef with madda
    QString shortOne = four;
    shortOne[1] = QChar(0x0641);
    return {{"one_substituted", substituted},
            {"one_missing", missing},
            {"swapped", swapped},
            {"two_edits", twoEdits},
            {"fold_only", foldOnly},
            {"four_units_substituted", shortOne}};
}

void BM_SimilarNames_Query(benchmark::State& state) {
    const Utils::SimilarNames& names = sharedSimilarNames();
    const Misspelling misspelling = misspellings()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(misspelling.label);
    qsizetype found = 0;
    for (auto _ : state) {
        found = names.similarTo(misspelling.query).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["exact_rule_found"] = static_cast<double>(
        Utils::indexesMatchingQuery(sharedWords(), misspelling.query, &Dictionary::name).size());
}
BENCHMARK(BM_SimilarNames_Query)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
