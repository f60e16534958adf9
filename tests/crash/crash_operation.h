#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "crash/store_facts.h"

// One user action of the crash runs, made of the store calls the screens make for it:
//   download: the category's words replaced, its kept suggestions dropped and the category saved,
//             in the one all-or-nothing step the download job makes;
//   edit / remove / add: the word changed in its box, then the suggestion kept for it.
// Each store call is a step. The worker announces an operation with its line() before the
// first step and acknowledges it after the last one returned.
struct CrashOperation {
    enum class Kind { download, edit, remove, add };

    qint64 number = 0;  // unique across the runs over one store; seeds the texts
    Kind kind = Kind::download;
    qint64 category = 0;
    int wordCount = 0;          // download: how many words
    qint64 wordDatabaseId = 0;  // edit, remove: the word's local number

    int stepCount() const { return kind == Kind::download ? 1 : 2; }

    QString line() const;
    static std::optional<CrashOperation> fromLine(const QString& line);

    // The operation number `number` picks for a store holding `view`.
    static CrashOperation choose(std::uint64_t seed, qint64 number, const StoreFacts& view);

    // Makes step `step` on the store (set up), as the screens do; beforeOp: the store's facts
    // before the operation's first step.
    void runStep(int step, const StoreFacts& beforeOp) const;
    // What step `step` does to `facts` (the facts after the steps before it).
    void applyStep(int step, const StoreFacts& beforeOp, StoreFacts& facts) const;
    void applyAll(StoreFacts& facts) const;
};
