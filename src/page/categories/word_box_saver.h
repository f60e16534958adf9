#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "model/dictionary.h"

// Replaces the words of one category's word box on a worker thread, so that
// the window keeps drawing while a large category is written. The old words
// stay until the new ones are all written, and are not read for this. Only
// the word box is touched there; the caller does the small steps
// (suggestions, category) on its own thread afterwards. The words are
// released on the worker too: freeing a hundred thousand records takes a
// good part of a frame.
namespace WordBoxSaver {

struct Outcome {
    std::optional<QString> error;  // the store's message when it failed
};

QCoro::Task<Outcome> replaceWords(qint64 categoryId, QList<Dictionary> words);

// Saves still running on worker threads.
int running();

}  // namespace WordBoxSaver
