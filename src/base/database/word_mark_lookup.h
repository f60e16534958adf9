#pragma once

#include <QList>

#include "model/dictionary.h"
#include "model/word_mark.h"

// Finds the words that marks name, as their category's word box holds them now.
namespace WordMarkLookup {

struct Found {
    WordMark mark;
    // The word as stored; when it is gone, a word made from the mark's texts.
    Dictionary word;
    // No longer in its category: downloaded again without it, deleted on this device, or its
    // category is no longer stored.
    bool gone = false;
};

// One entry per mark, in the marks' order. Reads each category's box once; a box that cannot
// be read counts its words as gone (and says so in the log). Touches only stores of its own,
// so it may run on a worker thread.
QList<Found> find(const QList<WordMark>& marks);

}  // namespace WordMarkLookup
