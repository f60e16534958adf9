/*
 * Turns a seed, a number and the current facts into one operation, then carries it out in two
 * ways: runStep on the real store, applyStep on plain StoreFacts. Both derive texts and local
 * numbers from the operation's fields and the facts before its first step, so the two outcomes can
 * be compared. An operation also travels as one short text line; the word texts are not sent but
 * drawn again from the operation's number.
 */
#include "crash/crash_operation.h"

#include <QStringList>
#include <random>

#include "database/category_download_commit.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "model/suggestion_labels.h"

namespace {

using Kind = CrashOperation::Kind;

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::download:
            return "download";
        case Kind::edit:
            return "edit";
        case Kind::remove:
            return "remove";
        case Kind::add:
            return "add";
    }
    return "?";
}

// Searches through kindName, so writing and reading share one spelling. A kind left out of this
// list could be written by line() but not read by fromLine().
std::optional<Kind> kindNamed(const QString& name) {
    for (Kind k : {Kind::download, Kind::edit, Kind::remove, Kind::add}) {
        if (name == QLatin1String(kindName(k))) {
            return k;
        }
    }
    return std::nullopt;
}

// The downloaded words of a category: service ids and texts fixed by the operation's number.
QList<Dictionary> downloadedWords(const CrashOperation& op) {
    std::uint64_t state = static_cast<std::uint64_t>(op.number) * 7919u + 17u;
    QList<Dictionary> words;
    words.reserve(op.wordCount);
    Category category;
    category.id = op.category;
    for (int i = 0; i < op.wordCount; ++i) {
        Dictionary w;
        // Ids of different categories stay apart for up to a million words: category 101 starts at
        // 101000001, and choose() asks for at most 20000 words.
        w.id = op.category * 1'000'000 + i + 1;
        // Name and description draw on one advancing state, so changing the order of these two
        // calls changes the texts.
        w.name = persianText(state, 1);
        w.description = persianText(state, 3 + i % 5);
        w.isVisible = true;
        w.category = category;
        words.append(std::move(w));
    }
    return words;
}

QString editedText(const CrashOperation& op) {
    // The state is local, so repeated calls for one operation give the same text.
    std::uint64_t state = static_cast<std::uint64_t>(op.number) * 104729u + 3u;
    return persianText(state, 6);
}

WordFacts factsOf(const Dictionary& w) {
    return WordFacts{w.id, w.name.value_or(QString()), w.description.value_or(QString())};
}

template <class Map>
qint64 nextNumber(const Map& map) {
    // Map keys are ordered, so the last is the highest: 1, 2, 5 gives 6. Once the highest entry is
    // removed, its number comes up again; the facts read back match only if the box numbers its
    // records the same way.
    return map.empty() ? 1 : map.rbegin()->first + 1;
}

// The word as the screens hold it: read from its box, so with its local number.
Dictionary storedWord(qint64 category, qint64 databaseId, const WordFacts& facts) {
    Dictionary w;
    w.id = facts.id;
    w.name = facts.name;
    w.description = facts.description;
    w.databaseId = databaseId;
    Category c;
    c.id = category;
    w.category = c;
    return w;
}

SuggestionActionKey actionOf(Kind kind) {
    // A download would end up as add here, but both callers return before asking for its action.
    return kind == Kind::edit     ? SuggestionActionKey::edit
           : kind == Kind::remove ? SuggestionActionKey::delete_
                                  : SuggestionActionKey::add;
}

// The word an edit, remove or add leaves in the box (before a remove: the removed word).
std::pair<qint64, WordFacts> wordAfter(const CrashOperation& op, const StoreFacts& before) {
    const WordsByNumber& words = before.words.at(op.category);
    if (op.kind == Kind::add) {
        return {nextNumber(words), WordFacts{std::nullopt, editedText(op).left(6), editedText(op)}};
    }
    // Throws std::out_of_range when `before` lacks the word. An edit keeps the id and the name and
    // changes the description alone.
    WordFacts facts = words.at(op.wordDatabaseId);
    if (op.kind == Kind::edit) {
        facts.description = editedText(op);
    }
    return {op.wordDatabaseId, facts};
}

}  // namespace

QString CrashOperation::line() const {
    // An edit of word 15 in category 102 as operation 7 gives "op 7 edit 102 0 15". Fields the
    // kind does not use are written too, because fromLine wants exactly six parts.
    return QStringLiteral("op %1 %2 %3 %4 %5")
        .arg(number)
        .arg(QLatin1String(kindName(kind)))
        .arg(category)
        .arg(wordCount)
        .arg(wordDatabaseId);
}

std::optional<CrashOperation> CrashOperation::fromLine(const QString& line) {
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() != 6 || parts[0] != QLatin1String("op")) {
        return std::nullopt;
    }
    const std::optional<Kind> kind = kindNamed(parts[2]);
    if (!kind) {
        return std::nullopt;
    }
    CrashOperation op;
    // Qt's number conversions answer 0 for text that is not a number.
    op.number = parts[1].toLongLong();
    op.kind = *kind;
    op.category = parts[3].toLongLong();
    op.wordCount = parts[4].toInt();
    op.wordDatabaseId = parts[5].toLongLong();
    return op;
}

CrashOperation CrashOperation::choose(std::uint64_t seed, qint64 number, const StoreFacts& view) {
    // The standard fixes this engine's output, so the same seed, number and view pick the same
    // operation again in another process.
    std::mt19937_64 rng(seed * 1'000'003u + static_cast<std::uint64_t>(number));
    QList<qint64> filled;
    for (const auto& [category, words] : view.words) {
        if (!words.empty()) {
            filled.append(category);
        }
    }
    CrashOperation op;
    op.number = number;
    const unsigned roll = rng() % 100;
    // With no words to work on, only a download is possible. Otherwise rolls 0-19 download, 20-59
    // edit, 60-74 remove and 75-99 add.
    if (filled.isEmpty() || roll < 20) {
        op.kind = Kind::download;
        op.category = kCrashCategories[rng() % std::size(kCrashCategories)];
        op.wordCount = 2'000 + static_cast<int>(rng() % 18'001);
        return op;
    }
    op.kind = roll < 60 ? Kind::edit : roll < 75 ? Kind::remove : Kind::add;
    op.category = filled[static_cast<qsizetype>(rng() % filled.size())];
    const WordsByNumber& words = view.words.at(op.category);
    auto it = words.begin();
    // Picks by position, not by local number, since removals leave gaps. The remainder stays in
    // range because `filled` holds only categories with words.
    std::advance(it, static_cast<std::ptrdiff_t>(rng() % words.size()));
    op.wordDatabaseId = it->first;
    return op;
}

void CrashOperation::runStep(int step, const StoreFacts& beforeOp) const {
    Category category;
    category.id = this->category;
    if (kind == Kind::download) {
        QList<Dictionary> words = downloadedWords(*this);
        category.title = QStringLiteral("دسته %1").arg(this->category);
        category.savedInDatabaseAt = QStringLiteral("op %1").arg(number);
        CategoryDownloadCommit::store(category, words);
        return;
    }
    // Needs the facts from before step 0 even in step 1: afterwards an added word would get the
    // next higher number, and a removed one could not be looked up.
    const auto [databaseId, facts] = wordAfter(*this, beforeOp);
    if (step == 0) {
        DictionaryDatabase words(this->category);
        if (kind == Kind::edit) {
            words.update(storedWord(this->category, databaseId, facts));
        } else if (kind == Kind::remove) {
            words.remove(storedWord(this->category, databaseId, facts));
        } else {
            Dictionary word = storedWord(this->category, databaseId, facts);
            // The box gives the number itself; the suggestion of step 1 relies on it being the one
            // wordAfter worked out.
            word.databaseId.reset();
            words.add(word);
        }
        return;
    }
    DictionarySuggestion s(suggestionActionType[actionOf(kind)], facts.name,
                           suggestionStatus[SuggestionStatusKey::wait], category, std::nullopt,
                           facts.description, databaseId, facts.id);
    DictionarySuggestionDatabase().add(s);
}

void CrashOperation::applyStep(int step, const StoreFacts& beforeOp, StoreFacts& facts) const {
    if (kind == Kind::download) {
        WordsByNumber& words = facts.words[category];
        words.clear();
        // Local numbers start again at 1 in list order, whatever the box held before.
        qint64 next = 1;
        for (const Dictionary& w : downloadedWords(*this)) {
            words.emplace(next++, factsOf(w));
        }
        std::erase_if(facts.suggestions,
                      [&](const auto& entry) { return entry.second.category == category; });
        facts.categories[category] = QStringLiteral("op %1").arg(number);
        return;
    }
    const auto [databaseId, word] = wordAfter(*this, beforeOp);
    if (step == 0) {
        if (kind == Kind::remove) {
            facts.words[category].erase(databaseId);
        } else {
            facts.words[category][databaseId] = word;
        }
        return;
    }
    facts.suggestions[nextNumber(facts.suggestions)] = SuggestionFacts{
        category, suggestionActionType[actionOf(kind)], databaseId, word.name, word.description};
}

void CrashOperation::applyAll(StoreFacts& facts) const {
    // A copy, because applyStep changes `facts` while still reading the state before the
    // operation.
    const StoreFacts beforeOp = facts;
    for (int step = 0; step < stepCount(); ++step) {
        applyStep(step, beforeOp, facts);
    }
}
