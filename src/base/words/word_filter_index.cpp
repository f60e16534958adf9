/*
 * Answers which names contain a query by searching one long text and mapping each hit back to its
 * word through the offsets. The stored and the normalized names live in two parallel Names, where
 * position i is the same word, so every change goes to both. Offsets start with 0 and gain one
 * entry per name, the end of that name, which is also the start of the next.
 */
#include "words/word_filter_index.h"

#include <QStringMatcher>
#include <algorithm>
#include <numeric>

#include "utils/normalize.h"

namespace {

QStringView shownName(const std::optional<QString>& name) {
    return name ? QStringView(*name) : QStringView();
}

}  // namespace

WordFilterIndex::WordFilterIndex(const QList<Dictionary>& words) {
    // One more than the number of words, for the leading 0.
    stored_.offsets.reserve(static_cast<std::size_t>(words.size()) + 1);
    normalized_.offsets.reserve(static_cast<std::size_t>(words.size()) + 1);
    qsizetype length = 0;
    for (const Dictionary& word : words) {
        length += word.name ? word.name->size() : 0;
    }
    stored_.text.reserve(length);
    normalized_.text.reserve(length);
    for (const Dictionary& word : words) {
        stored_.append(shownName(word.name));
        // The view may point into a temporary string; append copies the characters before that
        // temporary ends with the statement.
        normalized_.append(word.name ? QStringView(Utils::normalize(*word.name)) : QStringView());
    }
}

QList<qsizetype> WordFilterIndex::matching(const QString& query) const {
    // A query already in normalized form is looked for in the normalized names, any other in the
    // names as stored.
    return Utils::isNormalized(query) ? normalized_.containing(query) : stored_.containing(query);
}

QList<qsizetype> WordFilterIndex::normalizedContaining(QStringView query) const {
    return normalized_.containing(query);
}

QList<qsizetype> WordFilterIndex::storedContaining(QStringView query) const {
    return stored_.containing(query);
}

void WordFilterIndex::setName(qsizetype position, const std::optional<QString>& name) {
    stored_.replace(position, shownName(name));
    normalized_.replace(position, name ? QStringView(Utils::normalize(*name)) : QStringView());
}

void WordFilterIndex::remove(const QList<qsizetype>& positions) {
    stored_.remove(positions);
    normalized_.remove(positions);
}

qsizetype WordFilterIndex::bytesHeld() const {
    const auto bytes = [](const Names& names) {
        return names.text.capacity() * qsizetype(sizeof(QChar)) +
               qsizetype(names.offsets.capacity() * sizeof(quint32));
    };
    return bytes(stored_) + bytes(normalized_);
}

void WordFilterIndex::Names::append(QStringView name) {
    text.append(name);
    offsets.push_back(static_cast<quint32>(text.size()));
}

void WordFilterIndex::Names::replace(qsizetype position, QStringView name) {
    const auto i = static_cast<std::size_t>(position);
    const qsizetype start = offsets[i];
    const qsizetype oldLength = offsets[i + 1] - offsets[i];
    text.replace(start, oldLength, name.toString());
    // Signed, since the new name may be shorter. Replacing "ab" by "x" in offsets 0, 2, 5 gives a
    // delta of -1 and offsets 0, 1, 4.
    const auto delta = static_cast<qint64>(name.size()) - oldLength;
    // Starts at the word's own end; its start does not move. The cost grows with the number of
    // words after it.
    for (std::size_t k = i + 1; k < offsets.size(); ++k) {
        offsets[k] = static_cast<quint32>(offsets[k] + delta);
    }
}

void WordFilterIndex::Names::remove(const QList<qsizetype>& positions) {
    if (positions.isEmpty()) {
        return;
    }
    QString kept;
    kept.reserve(text.size());
    std::vector<quint32> keptOffsets{0};
    keptOffsets.reserve(offsets.size() - static_cast<std::size_t>(positions.size()));
    auto removed = positions.cbegin();
    // size() and the offsets read here are still the old ones, as the members are replaced only
    // after the loop. The positions must ascend for the cursor to meet each of them.
    for (qsizetype i = 0; i < size(); ++i) {
        if (removed != positions.cend() && *removed == i) {
            ++removed;
            continue;
        }
        const auto k = static_cast<std::size_t>(i);
        kept.append(QStringView(text).mid(offsets[k], offsets[k + 1] - offsets[k]));
        keptOffsets.push_back(static_cast<quint32>(kept.size()));
    }
    text = std::move(kept);
    offsets = std::move(keptOffsets);
}

QList<qsizetype> WordFilterIndex::Names::containing(QStringView query) const {
    QList<qsizetype> found;
    // The empty query matches every word, including those with empty names, which the search below
    // could not find.
    if (query.isEmpty()) {
        found.resize(size());
        std::iota(found.begin(), found.end(), qsizetype(0));
        return found;
    }
    const QStringView all(text);
    const QStringMatcher matcher(query);
    const bool oneUnit = query.size() == 1;
    const QChar unit = query.front();
    // Hits come in rising order, so this only moves forward and each lookup starts where the last
    // one ended.
    auto next = offsets.cbegin() + 1;  // the end of the word the search is in
    qsizetype from = 0;
    while (from < all.size()) {
        const qsizetype hit = oneUnit ? all.indexOf(unit, from) : matcher.indexIn(all, from);
        if (hit < 0) {
            break;
        }
        // The word holding the hit: the first whose end lies past it.
        next = std::upper_bound(next, offsets.cend(), static_cast<quint32>(hit));
        const qsizetype end = *next;
        // With "ab", "" and "cd" the offsets are 0, 2, 2, 4. A hit for "bc" at 1 would end at 3,
        // past the word's end at 2, and is dropped; a hit for "c" at 2 finds the end 4 and gives
        // position 2, skipping the empty name. Moving on to the word's end also lists a word once,
        // however often it matches.
        if (hit + query.size() <= end) {
            found.append(next - offsets.cbegin() - 1);
        }
        // A later hit inside the same word would run over its end as well.
        from = end;
    }
    return found;
}
