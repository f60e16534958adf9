#pragma once

#include <QList>
#include <QString>

#include "model/category.h"
#include "model/dictionary.h"

// The store steps of a category download, all or none, also across a crash:
//
//   1. an intent naming the category and a digest of its new words goes to the journal;
//   2. the category's word box is replaced by the new words (one step of its own);
//   3. the category's kept suggestions are dropped (they name words of the old box);
//   4. the category is stored with its savedInDatabaseAt: the commit mark;
//   5. the intent is removed.
//
// A crash before 2 ends leaves the old words, and recovery drops the intent; a crash after 2
// leaves words that match the intent's digest, and recovery does 3 and 4 again. The word box
// is claimed from 1 to 5, so no other thread of this process sees the steps half done.
// docs/store-format.md describes the journal.
namespace CategoryDownloadCommit {

// Stores a downloaded category. `category.savedInDatabaseAt` must be set; a category without
// an id is refused before any box is named. The words are numbered 1, 2, ... in list order.
// Runs on any thread; throws StoreError. After a failure past step 2 the intent stays and
// recovery finishes the steps.
void store(const Category& category, QList<Dictionary>& words);

// Finishes or drops every intent left by a store() that did not end. Run at start-up before
// any screen reads the store, and before each store(). Answers how many intents it found.
int recoverInterrupted();

// A digest of words as a word box holds them, in key order: local number, service id, name
// and description of each.
QString wordsDigest(const QList<Dictionary>& words);

}  // namespace CategoryDownloadCommit
