#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "model/dictionary.h"
#include "utils/description_index.h"
#include "utils/similar_names.h"
#include "utils/sort_utils.h"
#include "words/word_filter_index.h"

// The full list of a word screen: every word as last loaded, in load order,
// with the filter index kept in step with it. Screens show a subset of it by
// position (DisplayedWords), so that the words shown and the full list are the
// same records: a change made here is seen through every list that shows it.
class LoadedWords {
  public:
    LoadedWords() = default;
    explicit LoadedWords(QList<Dictionary> words);

    qsizetype size() const { return words_.size(); }
    const Dictionary& at(qsizetype position) const { return words_[position]; }
    const QList<Dictionary>& words() const { return words_; }
    const WordFilterIndex& index() const { return index_; }

    // Positions of the words whose name matches `query` by the two-sided
    // search rule, in load order (every position for the empty query).
    QList<qsizetype> matching(const QString& query) const { return index_.matching(query); }

    // Builds what searching descriptions and looking for names close to a query need (the
    // word search only: for 200,000 words, about a quarter of a second and 120 MB).
    void indexTexts();
    // Positions of the words whose description matches `query` by the two-sided rule, in
    // load order (none for the empty query, or without indexTexts()).
    QList<qsizetype> describing(const QString& query) const;
    // Positions of at most 20 words whose names are close to `query`, the closest first
    // (none without indexTexts()).
    QList<qsizetype> similarTo(const QString& query) const;

    // `positions` reordered by the alphabet order of their names; words of
    // equal names keep their relative order.
    QList<qsizetype> sorted(QList<qsizetype> positions, bool ascending) const;

    // Gives the word at `position` the name and description of `edited`.
    void setText(qsizetype position, const Dictionary& edited);
    // Removes the words at `positions` (ascending). Answers, for every old
    // position, its new one, or -1 for a removed word.
    QList<qsizetype> remove(const QList<qsizetype>& positions);

    // Whether `candidate` is the word `reported` by the edit screen: the same
    // service id when the reported word has one, otherwise the same local
    // number in the same category's store (local numbers count per store).
    static bool isSameWordForEdit(const Dictionary& candidate, const Dictionary& reported);
    // Whether `candidate` is the removed word: the same local number in the
    // same category's store.
    static bool isSameWordForRemoval(const Dictionary& candidate, const Dictionary& reported);

    // The indexes of this list without its words, and such indexes back over the words they
    // were made from, joined again in the same order (the word search keeps the first between
    // openings: the words are the boxes' own lists, joined again far faster than indexed).
    LoadedWords indexesOnly() const;
    LoadedWords withWords(QList<Dictionary> words) const;

    // Bytes held beside the records (filter index, sort keys and the text indexes; text
    // indexes shared with another copy count in each).
    qsizetype bytesHeldBeside() const;

  private:
    const SortUtils::RankKey& rankKeyAt(qsizetype position) const;

    struct TextIndexes {
        Utils::DescriptionIndex descriptions;
        Utils::SimilarNames names;
    };
    // Copies of the list share these until one of them changes (the word search's snapshot
    // and its screen): they are large.
    TextIndexes* ownTextIndexes();

    QList<Dictionary> words_;
    WordFilterIndex index_;
    std::shared_ptr<TextIndexes> texts_;
    // Sort keys, made on the first sort and kept until the word changes
    // (empty until then).
    mutable std::vector<std::optional<SortUtils::RankKey>> rankKeys_;
};
