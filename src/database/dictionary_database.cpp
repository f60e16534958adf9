#include "database/dictionary_database.h"

#include <QLoggingCategory>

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
        QList<Dictionary> words = readAll(*box);
        SortUtils::sort(words, true);
        return words;
    } catch (const std::exception& e) {
        qCWarning(lcWords) << "reading the words of box" << boxName() << "failed:" << e.what();
        return {};
    }
}

QList<Dictionary> DictionaryDatabase::getFromCategory(const Category& category) const {
    OpenBox box(boxName());
    try {
        QList<Dictionary> words;
        words.reserve(static_cast<qsizetype>(box->entries().size()));
        for (const auto& entry : box->entries()) {
            const Dictionary& word = recordOf(entry.value);
            if (word.category && word.category->id == category.id) {
                words.append(word);
            }
        }
        SortUtils::sort(words, true);
        return words;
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
    QList<Dictionary> all;
    for (const Category& category : categories.getAll()) {
        if (!category.id) {
            continue;
        }
        all.append(DictionaryDatabase(*category.id).getAll());
    }
    return all;
}
