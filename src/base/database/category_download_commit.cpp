/*
 * Makes a category download recoverable although its words, suggestions and category record are
 * changed in separate steps. store first journals an intent with the count and digest of the new
 * words, then replaces the words, finishes the other steps and removes the intent. Replacing the
 * words is the turning point: recoverInterrupted compares the stored words with each leftover
 * intent, finishes the download if they match and otherwise discards the intent. Both work under a
 * claim on the word box.
 */
#include "database/category_download_commit.h"

#include <openssl/evp.h>
#include <QLoggingCategory>

#include <memory>

#include "core/store_error.h"
#include "database/box_store/box_store.h"
#include "database/box_store/fault_points.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "database/download_journal_database.h"

Q_LOGGING_CATEGORY(lcDownloadCommit, "kolora.store.download")

namespace CategoryDownloadCommit {

namespace {

using Digest = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

void addInteger(EVP_MD_CTX* context, const std::optional<qint64>& value) {
    // The leading byte separates a missing value from zero: missing adds a single 0, while zero
    // adds a 1 and eight zero bytes.
    const unsigned char present = value ? 1 : 0;
    EVP_DigestUpdate(context, &present, 1);
    if (value) {
        const qint64 v = *value;
        EVP_DigestUpdate(context, &v, sizeof v);
    }
}

void addText(EVP_MD_CTX* context, const std::optional<QString>& text) {
    // The length keeps neighbouring texts apart, so "ab", "c" and "a", "bc" give different
    // digests, and -1 separates a missing text from an empty one.
    const qint64 length = text ? text->size() : -1;
    EVP_DigestUpdate(context, &length, sizeof length);
    if (text && !text->isEmpty()) {
        EVP_DigestUpdate(context, text->constData(),
                         static_cast<size_t>(text->size()) * sizeof(QChar));
    }
}

// The category's words in key order, as stored.
QList<Dictionary> storedWordsOf(qint64 categoryId) {
    const DictionaryDatabase words(categoryId);
    return words.BaseDatabase<Dictionary>::getAll();
}

// Steps 3 and 4: what a download does besides replacing the words.
void dropSuggestionsAndStoreCategory(const Category& category, const QString& wordBox) {
    // Recovery may run these steps a second time after a partial run. CategoryDatabase::add
    // replaces a category with the same id, so the repeat does not duplicate it.
    DictionarySuggestionDatabase().deleteCategory(category);
    box_store::fault_points::check(box_store::FaultPoint::downloadSuggestionsDropped, wordBox);
    CategoryDatabase().add(category);
    box_store::fault_points::check(box_store::FaultPoint::downloadCategoryStored, wordBox);
}

}  // namespace

// The result depends on the order of the words and on the four fields added below. Changing either
// makes intents already in the journal fail to match, and their downloads would count as not
// replaced.
QString wordsDigest(const QList<Dictionary>& words) {
    Digest context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        throw StoreError(QStringLiteral("no SHA-256 digest for the download journal"));
    }
    for (const Dictionary& word : words) {
        addInteger(context.get(), word.databaseId);
        addInteger(context.get(), word.id);
        addText(context.get(), word.name);
        addText(context.get(), word.description);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex());
}

void store(const Category& category, QList<Dictionary>& words) {
    if (!category.id) {
        throw StoreError(QStringLiteral("a category without an id cannot be downloaded"));
    }
    if (!category.savedInDatabaseAt) {
        throw StoreError(QStringLiteral("a downloaded category needs its saving moment"));
    }
    // Before this download's claim: recovery claims the word boxes it looks at.
    recoverInterrupted();
    const QString wordBox = DictionaryDatabase::boxNameFor(*category.id);
    // Held until the function returns, and so past the removal of the intent.
    const auto claim = Boxes::store().claim(wordBox);

    // Numbered as replaceAll numbers them, so that the digest names the stored words.
    qint64 next = 1;
    for (Dictionary& word : words) {
        word.databaseId = next++;
    }
    DownloadJournalDatabase journal;
    DownloadIntent intent;
    intent.category = category;
    // Cleared in the intent because the category is stored from there, both below and by recovery.
    intent.category.isDownloading = false;
    intent.wordCount = words.size();
    intent.wordsDigest = wordsDigest(words);
    // The journal's returned intent is kept, as it is the one passed to remove later.
    intent = journal.add(intent);
    box_store::fault_points::check(box_store::FaultPoint::downloadIntentWritten, wordBox);

    try {
        DictionaryDatabase(*category.id).replaceAll(words);
    } catch (const StoreError&) {
        // The old words are still there: nothing of the download happened.
        try {
            // If this fails too, the leftover intent does little harm: recovery finds that the old
            // words do not match and removes it.
            journal.remove(intent);
        } catch (const StoreError& e) {
            qCWarning(lcDownloadCommit) << "intent left for recovery:" << e.message();
        }
        // The inner handler has ended by now, so this passes on the failure of replaceAll, not
        // that of remove.
        throw;
    }
    box_store::fault_points::check(box_store::FaultPoint::downloadWordsReplaced, wordBox);
    // There is no way back from here. A failure leaves the intent in the journal, and the next
    // recovery completes these steps, which is why remove comes last.
    dropSuggestionsAndStoreCategory(intent.category, wordBox);
    journal.remove(intent);
}

int recoverInterrupted() {
    DownloadJournalDatabase journal;
    const QList<DownloadIntent> intents = journal.getAll();
    for (const DownloadIntent& intent : intents) {
        const std::optional<qint64> categoryId = intent.category.id;
        if (categoryId) {
            const QString wordBox = DictionaryDatabase::boxNameFor(*categoryId);
            // Claimed anew for each intent and released before the intent is removed.
            const auto claim = Boxes::store().claim(wordBox);
            const QList<Dictionary> stored = storedWordsOf(*categoryId);
            // The count is compared first and spares the hashing when it differs, as with 3 words
            // recorded and 2 stored.
            const bool replaced =
                stored.size() == intent.wordCount && wordsDigest(stored) == intent.wordsDigest;
            if (replaced) {
                qCInfo(lcDownloadCommit)
                    << "finishing the interrupted download of category" << *categoryId;
                dropSuggestionsAndStoreCategory(intent.category, wordBox);
            } else {
                qCInfo(lcDownloadCommit) << "the interrupted download of category" << *categoryId
                                         << "never replaced its words";
            }
        }
        // Reached for finished, discarded and id-less intents alike. If finishing throws, this
        // intent and those after it stay for the next run.
        journal.remove(intent);
    }
    return static_cast<int>(intents.size());
}

}  // namespace CategoryDownloadCommit
