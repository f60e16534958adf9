#pragma once

#include <QList>
#include <memory>
#include <mutex>
#include <vector>

#include "model/dictionary.h"
#include "words/loaded_words.h"

class CategoryDatabase;

// Every downloaded word, read from the word boxes category after category.
namespace DownloadedWords {

// The ids of the stored categories, in the store's order (none when the box cannot be read).
QList<qint64> categoryIds(const CategoryDatabase& categories);
// The words of each category, in that order; a word box that cannot be read gives no part.
std::vector<QList<Dictionary>> readParts(const QList<qint64>& categoryIds);

}  // namespace DownloadedWords

// The downloaded words joined and indexed for looking a text up. The indexes are kept while
// the word boxes hand out the same lists, so that a look-up after the first costs only the
// box checks and joining the lists again; the joined words are not kept between look-ups
// (for 200,000 words, some 40 MB beside the boxes' own lists). Safe to use from several
// threads.
class LookupWords {
  public:
    explicit LookupWords(const CategoryDatabase& categories) : categories_(categories) {}

    // The words as stored now (reads and indexes them when a box changed).
    std::shared_ptr<const LoadedWords> current();
    // The indexes of the words as last read (LoadedWords::indexesOnly(): no words), without
    // looking at the boxes; none before the first read.
    std::shared_ptr<const LoadedWords> prepared();

  private:
    const CategoryDatabase& categories_;
    std::mutex mutex_;
    std::vector<QList<Dictionary>> parts_;
    std::shared_ptr<const LoadedWords> indexes_;  // indexes only: LoadedWords::indexesOnly()
};
