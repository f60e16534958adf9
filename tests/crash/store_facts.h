#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>

// What the crash test cares about in the store, in plain values: the words of each category box
// by local number, the kept suggestions by local number and the saved categories with the mark
// of the save that wrote them. Both the worker (as its view) and the test (as its model and as
// what it reads back after a kill) use it.

struct WordFacts {
    std::optional<qint64> id;
    QString name;
    QString description;
    bool operator==(const WordFacts&) const = default;
};

struct SuggestionFacts {
    qint64 category = 0;
    QString action;
    std::optional<qint64> wordDatabaseId;
    QString name;
    QString description;
    bool operator==(const SuggestionFacts&) const = default;
};

using WordsByNumber = std::map<qint64, WordFacts>;
using SuggestionsByNumber = std::map<qint64, SuggestionFacts>;

struct StoreFacts {
    std::map<qint64, WordsByNumber> words;  // every category below, empty when never downloaded
    SuggestionsByNumber suggestions;
    std::map<qint64, QString> categories;  // category id -> savedInDatabaseAt
    bool operator==(const StoreFacts&) const = default;

    // One line per box that differs from `other`, naming the first difference.
    QStringList differencesFrom(const StoreFacts& other) const;
};

// The category ids the crash runs work on; each has a word box named by its id.
inline constexpr qint64 kCrashCategories[] = {101, 102, 103};

// Reads every box of the crash runs through the record stores (the store must be set up). A word
// box without any file in the home is taken as empty and left unopened, as the program does
// with a category it never saved.
// Throws StoreError when a box does not open or a record cannot be read, and std::runtime_error
// when two records of a box share a local number.
StoreFacts readStoreFacts();

// Deterministic Persian text of `words` words drawn from `state` (advanced).
QString persianText(std::uint64_t& state, int words);
