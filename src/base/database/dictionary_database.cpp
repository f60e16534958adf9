#include "database/dictionary_database.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/category_database.h"
#include "utils/sort_utils.h"

Q_LOGGING_CATEGORY(lcWords, "kolora.store.words")

namespace {
QString boxNameOf(const Category& category) {
    if (!category.id) {
        throw StoreError(QStringLiteral("a category without an id has no word box"));
    }
    return DictionaryDatabase::boxNameFor(*category.id);
}
}  // namespace

namespace {

// The first eight bytes of a sort key as one number that compares as they do (shorter keys
// padded with zero bytes): most comparisons of a sort are settled by it alone.
std::uint64_t prefixOf(const std::string& key) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    }
    return prefix;
}

}  // namespace

template <class Keep>
QList<Dictionary> DictionaryDatabase::sortedWords(const box_store::Box& box, Keep keep) const {
    struct Item {
        std::uint64_t prefix;
        std::size_t position;  // in box order
        const StoredRecord<Dictionary>* stored;
    };
    std::vector<Item> items;
    items.reserve(box.entries().size());
    for (const auto& entry : box.entries()) {
        const StoredRecord<Dictionary>& stored = storedOf(entry.value);
        if (!keep(stored.value)) {
            continue;
        }
        if (!stored.sortKeyMade) {
            stored.sortKey =
                stored.value.name ? SortUtils::rankKey(*stored.value.name) : SortUtils::RankKey();
            stored.sortKeyMade = true;
        }
        items.push_back({prefixOf(stored.sortKey), items.size(), &stored});
    }
    // By the whole key, then box order, as SortUtils::sort orders.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        const int order = a.stored->sortKey.compare(b.stored->sortKey);
        return order != 0 ? order < 0 : a.position < b.position;
    });
    // The words are copied in box order, which is about the order they lie in memory, each to
    // its sorted place: copying them in sorted order jumped about the memory for every text of
    // every word.
    std::vector<std::uint32_t> place(items.size());
    std::vector<const StoredRecord<Dictionary>*> inBoxOrder(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        place[items[k].position] = static_cast<std::uint32_t>(k);
        inBoxOrder[items[k].position] = items[k].stored;
    }
    QList<Dictionary> words(static_cast<qsizetype>(items.size()));
    Dictionary* out = words.data();
    for (std::size_t i = 0; i < inBoxOrder.size(); ++i) {
        out[place[i]] = inBoxOrder[i]->value;
    }
    return words;
}

DictionaryDatabase::DictionaryDatabase(qint64 categoryId) : BaseDatabase(boxNameFor(categoryId)) {}

DictionaryDatabase::DictionaryDatabase(const Category& category)
    : BaseDatabase(boxNameOf(category)) {}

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
    try {
        // The sorted list stays with the box until a word changes: reading an unchanged box
        // again (word search opened again, say) hands out the same list without a copy.
        static constexpr std::string_view kSortedTag = "words in alphabet order";
        if (auto kept = box->memo<QList<Dictionary>>(kSortedTag)) {
            return *kept;
        }
        QList<Dictionary> words = sortedWords(*box, [](const Dictionary&) { return true; });
        box->keepMemo(std::string(kSortedTag), std::make_shared<const QList<Dictionary>>(words),
                      std::uint64_t(words.size()) * sizeof(Dictionary));
        return words;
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

QList<Dictionary> DictionaryDatabase::getAllDictionaries(const CategoryDatabase& categories) {
    // Each category's list is moved into one list reserved once: growing it category by
    // category copied the words gathered so far into fresh memory again and again.
    std::vector<QList<Dictionary>> parts;
    qsizetype total = 0;
    for (const Category& category : categories.getAll()) {
        if (!category.id) {
            continue;
        }
        parts.push_back(DictionaryDatabase(*category.id).getAll());
        total += parts.back().size();
    }
    QList<Dictionary> all;
    all.reserve(total);
    for (QList<Dictionary>& part : parts) {
        all.append(std::move(part));
    }
    return all;
}
