#pragma once

#include <QList>
#include <memory>

#include "words/loaded_words.h"

// The words a word screen shows, in display order: positions in its full list.
// Copying one copies the positions, never the records.
class DisplayedWords {
  public:
    DisplayedWords() = default;
    DisplayedWords(std::shared_ptr<const LoadedWords> full, QList<qsizetype> positions)
        : full_(std::move(full)), positions_(std::move(positions)) {}

    qsizetype size() const { return positions_.size(); }
    bool isEmpty() const { return positions_.isEmpty(); }
    const Dictionary& at(qsizetype row) const { return full_->at(positions_[row]); }
    const QList<qsizetype>& positions() const { return positions_; }

    // The words as a list of records (a copy; for tests and small lists).
    QList<Dictionary> toList() const {
        QList<Dictionary> words;
        words.reserve(size());
        for (qsizetype row = 0; row < size(); ++row) {
            words.append(at(row));
        }
        return words;
    }

  private:
    std::shared_ptr<const LoadedWords> full_;
    QList<qsizetype> positions_;
};

// Words shown under a title after a screen's main list (the word search's matches in
// descriptions, say).
struct WordSection {
    QString title;
    DisplayedWords words;
};
