/*
 * Resolves marks to the words now stored for their categories. find collects the ids of the stored
 * categories, loads a category's words the first time a mark needs them, and looks the mark up by
 * service id or local number. A mark without a match still gives an entry, built from its own
 * texts and flagged as gone, so the result keeps the length and order of the input.
 */
#include "database/word_mark_lookup.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSet>

#include "core/store_error.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "model/category.h"

Q_LOGGING_CATEGORY(lcWordMarks, "kolora.store.marks")

namespace {

// The words of one category, by service id and by local number (for words without one).
struct CategoryWords {
    QHash<qint64, Dictionary> byId;
    QHash<qint64, Dictionary> byNumber;

    explicit CategoryWords(const QList<Dictionary>& words) {
        for (const Dictionary& word : words) {
            if (word.id) {
                byId.insert(*word.id, word);
            } else if (word.databaseId) {
                byNumber.insert(*word.databaseId, word);
            }
        }
    }

    const Dictionary* find(const WordMark& mark) const {
        // The mark's service id alone picks the table, with no second try by number. A mark with
        // wordId 7 and wordNumber 3 looks only for 7 in byId, and a stored word that has an id is
        // not in byNumber at all.
        const auto& table = mark.wordId ? byId : byNumber;
        const std::optional<qint64> key = mark.wordId ? mark.wordId : mark.wordNumber;
        if (!key) {
            return nullptr;
        }
        const auto it = table.constFind(*key);
        return it == table.constEnd() ? nullptr : &*it;
    }
};

QSet<qint64> storedCategoryIds() {
    QSet<qint64> ids;
    for (const Category& category : CategoryDatabase().getAll()) {
        if (category.id) {
            ids.insert(*category.id);
        }
    }
    return ids;
}

Dictionary wordFromMark(const WordMark& mark) {
    Dictionary word;
    word.id = mark.wordId;
    word.databaseId = mark.wordNumber;
    word.name = mark.name;
    word.description = mark.description;
    Category category;
    category.id = mark.categoryId;
    word.category = category;
    return word;
}

}  // namespace

namespace WordMarkLookup {

QList<Found> find(const QList<WordMark>& marks) {
    QSet<qint64> stored;
    try {
        stored = storedCategoryIds();
    } catch (const StoreError& e) {
        // The set stays empty after this, so every mark below comes out as gone.
        qCWarning(lcWordMarks) << "the categories could not be read:" << e.message();
    }
    QHash<qint64, std::shared_ptr<const CategoryWords>> words;
    const auto wordsOf = [&](qint64 categoryId) -> const CategoryWords* {
        // Checked first, so no word box is opened for a category that is not stored.
        if (!stored.contains(categoryId)) {
            return nullptr;
        }
        auto it = words.find(categoryId);
        if (it == words.end()) {
            std::shared_ptr<const CategoryWords> read;
            try {
                read =
                    std::make_shared<const CategoryWords>(DictionaryDatabase(categoryId).getAll());
            } catch (const StoreError& e) {
                qCWarning(lcWordMarks)
                    << "the words of category" << categoryId << "could not be read:" << e.message();
            }
            // A failed read is kept as a null entry, so further marks of this category neither
            // read the box nor log again.
            it = words.insert(categoryId, read);
        }
        return it->get();
    };
    QList<Found> found;
    found.reserve(marks.size());
    for (const WordMark& mark : marks) {
        const CategoryWords* category = wordsOf(mark.categoryId);
        const Dictionary* word = category ? category->find(mark) : nullptr;
        if (word) {
            found.append(Found{mark, *word, false});
        } else {
            found.append(Found{mark, wordFromMark(mark), true});
        }
    }
    return found;
}

}  // namespace WordMarkLookup
