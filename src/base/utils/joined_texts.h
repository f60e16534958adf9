#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

namespace Utils {

// The first place at or after `from` where `query` (not empty) occurs in `text`, or -1.
// An exact, case-sensitive comparison of UTF-16 units, as QStringView::indexOf, made
// for long texts that rarely hold the query.
qsizetype indexOfFrom(QStringView text, QStringView query, qsizetype from);

// Removes the items at `positions` (ascending; a position named twice counts once) from
// `items`, the others moving up in order: what a list's removal does to what is kept beside it.
template <class T>
void removePositions(std::vector<T>& items, const QList<qsizetype>& positions) {
    std::size_t kept = 0;
    auto removed = positions.cbegin();
    for (std::size_t i = 0; i < items.size(); ++i) {
        while (removed != positions.cend() && *removed < qsizetype(i)) {
            ++removed;
        }
        if (removed != positions.cend() && *removed == qsizetype(i)) {
            continue;
        }
        items[kept++] = std::move(items[i]);
    }
    items.resize(kept);
}

// Texts of one field of a loaded list laid end to end in one string, with where each
// begins: text i is units [offsets[i], offsets[i + 1]) of it. Looking for a query in every
// text is then one search over one long string; a hit that runs over the end of its
// text does not count. Kept in step with the list by replace() and remove().
class JoinedTexts {
  public:
    qsizetype size() const { return static_cast<qsizetype>(offsets_.size()) - 1; }
    QStringView at(qsizetype position) const;

    // Room for `count` more texts of `length` units in all.
    void reserve(qsizetype count, qsizetype length);
    // Gives back the room not used.
    void squeeze();
    void append(QStringView text);
    // Text `position` is now `text`.
    void replace(qsizetype position, QStringView text);
    // The texts at these positions (ascending) are gone; later ones move up.
    void remove(const QList<qsizetype>& positions);

    // Positions of the texts that contain `query`, in order. The empty query is found
    // in every text.
    QList<qsizetype> containing(QStringView query) const;

    // Bytes held by the string and the offsets.
    qsizetype bytesHeld() const;

  private:
    QString text_;
    std::vector<qsizetype> offsets_{0};
};

}  // namespace Utils
