/*
 * Stores the words of a category in a box of its own and hands them out sorted by name rank.
 * getAll() and getFromCategory() open the box, filter its records, sort pointers to them and copy
 * the words only at the end. A word's rank key is kept on its stored record, so later reads can
 * reuse it.
 */
#include "database/dictionary_database.h"

#include <QLoggingCategory>
#include <algorithm>
#include <string>
#include <vector>

#include "database/category_database.h"
#include "utils/sort_utils.h"

Q_LOGGING_CATEGORY(lcWords, "kolora.store.words")

namespace {
// Called from the constructor's initializer list, so a missing id throws before the base class is
// built.
QString boxNameOf(const Category& category) {
    if (!category.id) {
        throw StoreError(QStringLiteral("a category without an id has no word box"));
    }
    return DictionaryDatabase::boxNameFor(*category.id);
}
}  // namespace

template <class Keep>
QList<Dictionary> DictionaryDatabase::sortedWords(const box_store::Box& box, Keep keep) const {
    // Points into the records of the box, which must stay open and unchanged until the words are
    // copied.
    struct Item {
        const std::string* key;
        const Dictionary* word;
    };
    std::vector<Item> items;
    items.reserve(box.entries().size());
    for (const auto& entry : box.entries()) {
        const StoredRecord<Dictionary>& stored = storedOf(entry.value);
        if (!keep(stored.value)) {
            continue;
        }
        // Made once, and only for words that pass keep; a word without a name gets a default key.
        if (!stored.sortKeyMade) {
            stored.sortKey =
                stored.value.name ? SortUtils::rankKey(*stored.value.name) : SortUtils::RankKey();
            stored.sortKeyMade = true;
        }
        items.push_back({&stored.sortKey, &stored.value});
    }
    // Equal keys keep their box order, as in SortUtils::sort.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return *a.key < *b.key; });
    QList<Dictionary> words;
    words.reserve(static_cast<qsizetype>(items.size()));
    for (const Item& item : items) {
        words.append(*item.word);
    }
    return words;
}

DictionaryDatabase::DictionaryDatabase(qint64 categoryId) : BaseDatabase(boxNameFor(categoryId)) {}

DictionaryDatabase::DictionaryDatabase(const Category& category)
    : BaseDatabase(boxNameOf(category)) {}

// A word whose id is already in the box becomes an update; one with no id or an unknown id is
// added. The inner scope drops the box handle before either call runs.
Dictionary DictionaryDatabase::add(const Dictionary& word) {
    if (word.id) {
        bool stored = false;
        {
            OpenBox box(boxName());
            stored = containsId(*box, *word.id);
        }
        if (stored) {
            return update(word);
        }
    }
    return BaseDatabase::add(word);
}

QList<Dictionary> DictionaryDatabase::getAll() const {
    OpenBox box(boxName());
    // Only the reading is guarded: a failure to open the box reaches the caller, while one in here
    // gives a warning and an empty list.
    try {
        return sortedWords(*box, [](const Dictionary&) { return true; });
    } catch (const std::exception& e) {
        qCWarning(lcWords) << "reading the words of box" << boxName() << "failed:" << e.what();
        return {};
    }
}

QList<Dictionary> DictionaryDatabase::getFromCategory(const Category& category) const {
    OpenBox box(boxName());
    try {
        return sortedWords(*box, [&category](const Dictionary& word) {
            return word.category && word.category->id == category.id;
        });
    } catch (const std::exception& e) {
        qCWarning(lcWords) << "reading the words of box" << boxName() << "failed:" << e.what();
        return {};
    }
}

// Compares the stored names directly, without rank keys, and unlike getAll() lets exceptions
// through.
bool DictionaryDatabase::checkWordExist(const QString& name, const Category& category) const {
    OpenBox box(boxName());
    for (const auto& entry : box->entries()) {
        const Dictionary& word = recordOf(entry.value);
        if (word.category && word.category->id == category.id && word.name == name) {
            return true;
        }
    }
    return false;
}

// Sorted within each category, not across the whole list.
QList<Dictionary> DictionaryDatabase::getAllDictionaries(const CategoryDatabase& categories) {
    QList<Dictionary> all;
    for (const Category& category : categories.getAll()) {
        if (!category.id) {
            continue;
        }
        all.append(DictionaryDatabase(*category.id).getAll());
    }
    return all;
}
