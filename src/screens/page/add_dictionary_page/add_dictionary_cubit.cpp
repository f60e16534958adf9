/*
 * Saves a typed word into its category's word store and reports each outcome as a new state for
 * the page to act on. A save runs in a fixed order: trim, validate, store the word, then record
 * the suggestion from the stored copy. Back requests use the same name check but store nothing
 * themselves.
 */
#include "page/add_dictionary_page/add_dictionary_cubit.h"

#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/dictionary_suggestion_database.h"
#include "utils/r.h"

AddDictionaryCubit::AddDictionaryCubit(Category category, DictionarySuggestionDatabase& suggestions,
                                       QObject* parent)
    : Cubit(AddDictionaryState{}, parent),
      category_(std::move(category)),
      suggestions_(suggestions) {
    // Without an id no word store is opened, and words() throws StoreError on first use instead of
    // the constructor failing.
    if (category_.id) {
        words_.emplace(*category_.id);
    }
}

AddDictionaryCubit::AddDictionaryCubit(Category category, QObject* parent)
    : AddDictionaryCubit(std::move(category), sl<DictionarySuggestionDatabase>(), parent) {}

DictionaryDatabase& AddDictionaryCubit::words() {
    if (!words_) {
        throw StoreError(QStringLiteral("a category without an id has no word box"));
    }
    return *words_;
}

void AddDictionaryCubit::emitStatus(AddDictionaryStatus status, QString warning) {
    emitState(AddDictionaryState{status, std::move(warning)});
}

void AddDictionaryCubit::onButtonSaveTap(const QString& name, const QString& description) {
    Dictionary word;
    word.category = category_;
    word.name = name.trimmed();
    word.description = description.trimmed();
    try {
        // Validation sits inside the try because its name check reads the word store and can throw
        // too.
        if (!validateData(word)) {
            return;
        }
        insertWordToDatabase(word);
    } catch (const StoreError&) {
        emitStatus(AddDictionaryStatus::showWarningMessage, R::strings().failure.problemOccurred);
        return;
    }
    try {
        // Takes stored_, not the local word, so the suggestion carries the number given by the
        // store.
        insertReportToDatabase(*stored_);
    } catch (const StoreError&) {
        // The word is stored (and stays); only its suggestion is missing.
        emitStatus(AddDictionaryStatus::successful, R::strings().failure.problemOccurred);
        return;
    }
    emitStatus(AddDictionaryStatus::successful);
}

bool AddDictionaryCubit::validateData(const Dictionary& word) {
    if (isTakenName(*word.name)) {
        emitStatus(AddDictionaryStatus::duplicate);
        return false;
    }
    if (word.name->isEmpty() && word.description->isEmpty()) {
        emitStatus(AddDictionaryStatus::empty);
        return false;
    }
    return true;
}

bool AddDictionaryCubit::isTakenName(const QString& name) {
    // An empty name returns false before the store is touched, so a description alone passes
    // validateData().
    return !name.isEmpty() && words().checkWordExist(name, category_);
}

void AddDictionaryCubit::insertWordToDatabase(const Dictionary& word) {
    stored_ = words().add(word);
}

void AddDictionaryCubit::insertReportToDatabase(const Dictionary& word) {
    suggestions_.recordAdd(word, category_);
}

void AddDictionaryCubit::onBackPressed(const QString& name, const QString& description) {
    const QString trimmedName = name.trimmed();
    const QString trimmedDescription = description.trimmed();
    bool duplicate = false;
    try {
        duplicate = isTakenName(trimmedName);
    } catch (const StoreError&) {
        // Nothing to compare with: judged as a name not yet stored.
    }
    if (duplicate) {
        // A taken name is reported first. Otherwise the save question needs both texts: a name
        // with a blank description gives exit.
        emitStatus(AddDictionaryStatus::duplicate);
    } else if (!trimmedName.isEmpty() && !trimmedDescription.isEmpty()) {
        emitStatus(AddDictionaryStatus::save_alert);
    } else {
        emitStatus(AddDictionaryStatus::exit);
    }
}

void AddDictionaryCubit::onNegativeDialog() {
    emitStatus(AddDictionaryStatus::exit);
}

void AddDictionaryCubit::onPositiveDialog(const QString& name, const QString& description) {
    // The question must close while it is still the topmost route; a successful save afterwards
    // closes the page itself.
    emitStatus(AddDictionaryStatus::exit);
    onButtonSaveTap(name, description);
}
