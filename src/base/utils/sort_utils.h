#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "model/article.h"
#include "model/dictionary.h"
#include "model/dictionary_suggestion.h"

// Persian alphabet order. Each UTF-16 code unit is ranked by its first place in the
// rank text (the Persian alphabet with four short-vowel marks, the Latin letters, the
// digits, separated by spaces); every other character has rank -1. Keys are lower-cased
// first and compared position by position by rank.
//
// The comparison (sortDictionaries and its siblings) is not a strict weak ordering: a
// key equals any longer key it is a prefix of, and all rank -1 characters are equal.
// Never hand it to std::sort; sort lists with SortUtils::sort, which orders by the
// whole rank sequence and so agrees with every non-zero answer of the comparison.
class SortUtils {
  public:
    explicit SortUtils(bool ascending = true) : ascending_(ascending) {}

    // "آ َ ِ ُ ً ا ب ... ی": 37 characters, one space after each but the last.
    static const QString& persianAlphabetText();
    static const QString& latinText();  // "a b c ... z"
    static const QString& digitText();  // "0 1 ... 9"
    // The three above joined by one space: 145 code units.
    static const QString& rankText();
    // Index of the first occurrence of `c` in the rank text, or -1.
    static int rank(QChar c);

    // Negative when a comes first, positive when b does, 0 when equal in this order.
    // With ascending false the operands are swapped.
    int compareKeys(const QString& a, const QString& b) const;
    int sortDictionaries(const Dictionary& a, const Dictionary& b) const;  // by name
    int sortSuggestions(const DictionarySuggestion& a,
                        const DictionarySuggestion& b) const;  // by name
    int sortBooks(const Article& a, const Article& b) const;   // by title

    // The ranks of the lower-cased key, each plus one, as bytes: comparing two of these
    // as strings (shorter first on a common prefix) is a strict weak ordering that
    // agrees with every non-zero answer of compareKeys. Callers that sort the same
    // texts often may keep these beside their items.
    using RankKey = std::string;
    static RankKey rankKey(const QString& key);

    // Sorts in place by the rank keys; items with equal rank keys keep their order.
    // Items without a key sort as the empty key.
    static void sort(QList<Dictionary>& list, bool ascending);
    static void sort(QList<DictionarySuggestion>& list, bool ascending);
    static void sort(QList<Article>& list, bool ascending);

    // The same for any list: `key` gives the text of an item (a QString or an
    // std::optional<QString>; a pointer to a data member will do).
    template <class T, class Key>
    static void sortBy(QList<T>& list, bool ascending, Key key);

  private:
    bool ascending_;
};

template <class T, class Key>
void SortUtils::sortBy(QList<T>& list, bool ascending, Key key) {
    struct Entry {
        RankKey rankKey;
        qsizetype index;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto& text = std::invoke(key, std::as_const(list)[i]);
        if constexpr (std::is_same_v<std::decay_t<decltype(text)>, std::optional<QString>>)
            entries.push_back({text ? rankKey(*text) : RankKey(), i});
        else
            entries.push_back({rankKey(text), i});
    }
    std::sort(entries.begin(), entries.end(), [ascending](const Entry& a, const Entry& b) {
        const int order = a.rankKey.compare(b.rankKey);
        if (order != 0)
            return ascending ? order < 0 : order > 0;
        return a.index < b.index;
    });
    // Position k receives the item now at entries[k].index. The items are
    // moved, not copied: a record's fields are shared texts and pointers.
    QList<T> sorted;
    sorted.reserve(list.size());
    for (const Entry& entry : entries)
        sorted.append(std::move(list[entry.index]));
    list = std::move(sorted);
}
