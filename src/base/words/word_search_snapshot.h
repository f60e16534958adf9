#pragma once

#include <QList>
#include <memory>
#include <vector>

#include "model/dictionary.h"
#include "words/loaded_words.h"

// The indexes of the last word search's full list, kept after its screen closes. A word box
// keeps its sorted list until a word in it changes and hands out that same list meanwhile, so
// when every box gives the very lists the snapshot was made from, the next search joins those
// lists again and takes the indexes over (the text indexes shared, the filter index copied)
// instead of indexing every word again. The joined list itself is not kept: its words are
// the boxes' own, and joining them again takes a small part of the time indexing does. Nothing is
// kept when the store keeps no boxes between operations (store/cache_mb=0): then the lists never
// repeat, and the memory is what the setting asks to save. Safe to use from several threads.
class WordSearchSnapshot {
  public:
    // The words of `parts` joined in order, with their filter index and the indexes of their
    // descriptions and names (shared with the snapshot until one of them changes).
    // One call indexes at a time: a call over the lists another is indexing waits for it and
    // takes its indexes over.
    static std::shared_ptr<LoadedWords> loadedFrom(const std::vector<QList<Dictionary>>& parts);
    // The words of `parts` joined in order (copies of the records, their texts shared).
    static QList<Dictionary> joined(const std::vector<QList<Dictionary>>& parts);
    // Lets go of the snapshot: a screen is about to change a list it may share.
    static void forget();
    static bool isHeld();
    // Bytes the snapshot holds of its own: its indexes (the words are the boxes' own lists,
    // counted with them). 0 when none.
    static qsizetype bytesHeld();
    // Whether both hold the very same lists (the same storage and size, part by part).
    static bool sameLists(const std::vector<QList<Dictionary>>& a,
                          const std::vector<QList<Dictionary>>& b);
};
