#include "words/downloaded_words.h"

#include <QLoggingCategory>

#include "core/store_error.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "words/word_search_snapshot.h"

Q_LOGGING_CATEGORY(lcDownloadedWords, "kolora.words.downloaded")

namespace DownloadedWords {

QList<qint64> categoryIds(const CategoryDatabase& categories) {
    QList<qint64> ids;
    try {
        for (const Category& category : categories.getAll()) {
            if (category.id) {
                ids.append(*category.id);
            }
        }
    } catch (const StoreError& e) {
        qCWarning(lcDownloadedWords) << "the categories could not be read:" << e.message();
    }
    return ids;
}

std::vector<QList<Dictionary>> readParts(const QList<qint64>& categoryIds) {
    // Store by store, so that one store that cannot be opened costs only its own words.
    std::vector<QList<Dictionary>> parts;
    parts.reserve(std::size_t(categoryIds.size()));
    for (const qint64 id : categoryIds) {
        try {
            parts.push_back(DictionaryDatabase(id).getAll());
        } catch (const StoreError& e) {
            qCWarning(lcDownloadedWords)
                << "the words of category" << id << "could not be read:" << e.message();
        }
    }
    return parts;
}

}  // namespace DownloadedWords

std::shared_ptr<const LoadedWords> LookupWords::current() {
    // One reader at a time: a press while the words are being prepared waits for them and
    // then only checks the boxes, instead of reading and indexing them a second time.
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<QList<Dictionary>> parts =
        DownloadedWords::readParts(DownloadedWords::categoryIds(categories_));
    // The kept parts hold their lists, so the same storage is the same, unchanged list.
    if (indexes_ && WordSearchSnapshot::sameLists(parts, parts_)) {
        return std::make_shared<const LoadedWords>(
            indexes_->withWords(WordSearchSnapshot::joined(parts_)));
    }
    std::shared_ptr<const LoadedWords> loaded = WordSearchSnapshot::loadedFrom(parts);
    indexes_ = std::make_shared<const LoadedWords>(loaded->indexesOnly());
    parts_ = std::move(parts);
    return loaded;
}

std::shared_ptr<const LoadedWords> LookupWords::prepared() {
    std::lock_guard<std::mutex> lock(mutex_);
    return indexes_;
}
