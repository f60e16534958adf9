#pragma once

#include <optional>

#include "core/cubit.h"
#include "database/dictionary_database.h"
#include "model/category.h"
#include "model/dictionary.h"
#include "page/add_dictionary_page/add_dictionary_state.h"

// Adds a word to a category's word store and records it as an add
// suggestion. Makes no service call.
class DictionarySuggestionDatabase;

class AddDictionaryCubit : public Cubit<AddDictionaryState> {
    Q_OBJECT
  public:
    AddDictionaryCubit(Category category, DictionarySuggestionDatabase& suggestions,
                       QObject* parent = nullptr);
    // With the suggestion store from the registry.
    AddDictionaryCubit(Category category, QObject* parent);

    // The "add" button: validates the trimmed texts and stores the word.
    void onButtonSaveTap(const QString& name, const QString& description);
    // A back request: the duplicate notice, the save question, or leaving.
    void onBackPressed(const QString& name, const QString& description);
    // "خیر" or "لغو" in the save question.
    void onNegativeDialog();
    // "تایید" in the save question: closes it, then saves.
    void onPositiveDialog(const QString& name, const QString& description);

    // The word last stored, with its local number.
    const std::optional<Dictionary>& storedWord() const { return stored_; }

  private:
    void emitStatus(AddDictionaryStatus status, QString warning = QString());
    bool validateData(const Dictionary& word);
    void insertWordToDatabase(const Dictionary& word);
    void insertReportToDatabase(const Dictionary& word);
    // A trimmed name another word of the category already has. An empty name is
    // never taken: words with only a description may be any number.
    bool isTakenName(const QString& name);
    // The category's word store; throws StoreError for a category without an id.
    DictionaryDatabase& words();

    Category category_;
    DictionarySuggestionDatabase& suggestions_;
    std::optional<DictionaryDatabase> words_;
    std::optional<Dictionary> stored_;
};
