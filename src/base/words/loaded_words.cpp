/*
 * Keeps a word list together with a filter index, optional text indexes and sort keys made on
 * demand. All of them refer to a word by its position, so an edit or removal has to reach each one
 * that depends on the changed text or order. Description and similar-name searches answer empty
 * until indexTexts() has run. Copies share the text indexes until one copy changes them.
 */
#include "words/loaded_words.h"

#include <algorithm>

namespace {

// A word without a category and one whose category has no id both give nullopt, so they compare as
// equal.
std::optional<qint64> categoryIdOf(const Dictionary& word) {
    return word.category ? word.category->id : std::nullopt;
}

}  // namespace

LoadedWords::LoadedWords(QList<Dictionary> words) : words_(std::move(words)), index_(words_) {}

LoadedWords LoadedWords::indexesOnly() const {
    LoadedWords copy;
    copy.index_ = index_;
    copy.texts_ = texts_;
    copy.rankKeys_ = rankKeys_;
    return copy;
}

LoadedWords LoadedWords::withWords(QList<Dictionary> words) const {
    LoadedWords copy = indexesOnly();
    copy.words_ = std::move(words);
    return copy;
}

void LoadedWords::indexTexts() {
    texts_ = std::make_shared<TextIndexes>(
        TextIndexes{Utils::DescriptionIndex(words_), Utils::SimilarNames(words_)});
}

QList<qsizetype> LoadedWords::describing(const QString& query) const {
    return texts_ ? texts_->descriptions.matching(query) : QList<qsizetype>();
}

QList<qsizetype> LoadedWords::similarTo(const QString& query) const {
    return texts_ ? texts_->names.similarTo(query) : QList<qsizetype>();
}

LoadedWords::TextIndexes* LoadedWords::ownTextIndexes() {
    // With another owner, the change goes to a fresh copy so the other list's searches stay as
    // they were. Null comes back when no text indexes were built.
    if (texts_ && texts_.use_count() > 1) {
        texts_ = std::make_shared<TextIndexes>(*texts_);
    }
    return texts_.get();
}

const SortUtils::RankKey& LoadedWords::rankKeyAt(qsizetype position) const {
    if (rankKeys_.empty()) {
        rankKeys_.resize(static_cast<std::size_t>(words_.size()));
    }
    auto& key = rankKeys_[static_cast<std::size_t>(position)];
    if (!key) {
        const auto& name = words_[position].name;
        // A nameless word gets an empty key, which still marks its slot as made.
        key = name ? SortUtils::rankKey(*name) : SortUtils::RankKey();
    }
    return *key;
}

QList<qsizetype> LoadedWords::sorted(QList<qsizetype> positions, bool ascending) const {
    // Makes the missing keys first, because the comparison below dereferences both slots
    // unchecked.
    for (qsizetype position : positions) {
        rankKeyAt(position);
    }
    std::stable_sort(positions.begin(), positions.end(),
                     [this, ascending](qsizetype a, qsizetype b) {
                         const int order = rankKeys_[static_cast<std::size_t>(a)]->compare(
                             *rankKeys_[static_cast<std::size_t>(b)]);
                         // Descending flips the test instead of reversing the result, so equal
                         // keys keep their given order both ways.
                         return ascending ? order < 0 : order > 0;
                     });
    return positions;
}

void LoadedWords::setText(qsizetype position, const Dictionary& edited) {
    Dictionary& word = words_[position];
    const bool renamed = word.name != edited.name;
    const bool described = word.description != edited.description;
    word.name = edited.name;
    word.description = edited.description;
    // Unchanged text skips ownTextIndexes(), which might copy the large shared indexes for
    // nothing.
    if (TextIndexes* texts = (renamed || described) ? ownTextIndexes() : nullptr) {
        if (renamed) {
            texts->names.setName(position, word.name);
        }
        if (described) {
            texts->descriptions.setDescription(position, word.description);
        }
    }
    if (renamed) {
        index_.setName(position, word.name);
        if (!rankKeys_.empty()) {
            rankKeys_[static_cast<std::size_t>(position)].reset();
        }
    }
}

QList<qsizetype> LoadedWords::remove(const QList<qsizetype>& positions) {
    QList<qsizetype> moved(words_.size(), -1);
    QList<Dictionary> kept;
    kept.reserve(words_.size() - positions.size());
    std::vector<std::optional<SortUtils::RankKey>> keptKeys;
    keptKeys.reserve(rankKeys_.size());
    auto removed = positions.cbegin();
    for (qsizetype i = 0; i < words_.size(); ++i) {
        // One cursor follows the walk, so positions must ascend without repeats: one already
        // passed would hold the cursor and keep every later word. Removing {1, 3} from five words
        // answers {0, -1, 1, -1, 2}.
        if (removed != positions.cend() && *removed == i) {
            ++removed;
            continue;
        }
        moved[i] = kept.size();
        kept.append(std::move(words_[i]));
        if (!rankKeys_.empty()) {
            keptKeys.push_back(std::move(rankKeys_[static_cast<std::size_t>(i)]));
        }
    }
    words_ = std::move(kept);
    rankKeys_ = std::move(keptKeys);
    index_.remove(positions);
    if (TextIndexes* texts = ownTextIndexes()) {
        texts->descriptions.remove(positions);
        texts->names.remove(positions);
    }
    return moved;
}

bool LoadedWords::isSameWordForEdit(const Dictionary& candidate, const Dictionary& reported) {
    // A reported id decides alone: a candidate with a different id fails even when the local
    // numbers agree.
    if (reported.id) {
        return candidate.id == reported.id;
    }
    return isSameWordForRemoval(candidate, reported);
}

bool LoadedWords::isSameWordForRemoval(const Dictionary& candidate, const Dictionary& reported) {
    return candidate.databaseId == reported.databaseId &&
           categoryIdOf(candidate) == categoryIdOf(reported);
}

qsizetype LoadedWords::bytesHeldBeside() const {
    qsizetype bytes = index_.bytesHeld() +
                      qsizetype(rankKeys_.capacity() * sizeof(std::optional<SortUtils::RankKey>));
    for (const auto& key : rankKeys_) {
        // A key with no more capacity than an empty one adds nothing here; its slot is already
        // counted above.
        if (key && key->capacity() > SortUtils::RankKey().capacity()) {
            bytes += qsizetype(key->capacity());
        }
    }
    if (texts_) {
        bytes += texts_->descriptions.bytesHeld() + texts_->names.bytesHeld();
    }
    return bytes;
}
