#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/category.h"
#include "model/json/json_value.h"
#include "model/shared_record.h"
#include "model/suggestion_labels.h"
#include "model/user.h"

// A proposal to add, edit or delete a word: made on the device, sent to the service,
// and listed back from it. `actionType` and `status` hold labels of the tables in
// suggestion_labels.h.
struct DictionarySuggestion {
    std::optional<qint64> id;                    // absent until the service has it
    std::optional<QString> createdAt;            // created_at
    std::optional<QString> updatedAt;            // updated_at
    SharedRecord<User> user;                     //
    SharedRecord<Category> category;             // category of the word concerned
    std::optional<QString> name;                 // proposed word (deletion: the word)
    std::optional<QString> description;          // proposed description
    std::optional<bool> isVisible;               // is_visible
    std::optional<QString> actionType;           // action_type: an action label
    std::optional<QString> status;               // a status label
    SharedRecord<User> sender;                   // who sent it
    SharedRecord<User> reviewer;                 // who reviewed it
    std::optional<qint64> dictionaryId;          // dictionary_id: service id of the word
    std::optional<qint64> databaseId;            // local number
    std::optional<qint64> dictionaryDatabaseId;  // local number of the word concerned
    std::optional<QString> originalName;         // original_name: the word before an edit
    std::optional<QString> originalDescription;  // original_description

    // Device state only: being sent or deleted now. Never written.
    bool isBusy = false;

    // Every field absent.
    DictionarySuggestion() = default;
    // Action label, word and status label; the rest optional, every other field absent.
    DictionarySuggestion(std::optional<QString> actionType, std::optional<QString> name,
                         std::optional<QString> status,
                         SharedRecord<Category> category = std::nullopt,
                         std::optional<qint64> databaseId = std::nullopt,
                         std::optional<QString> description = std::nullopt,
                         std::optional<qint64> dictionaryDatabaseId = std::nullopt,
                         std::optional<qint64> dictionaryId = std::nullopt);

    // True when the field holds the label of `key`.
    bool hasAction(SuggestionActionKey key) const;
    bool hasStatus(SuggestionStatusKey key) const;

    static DictionarySuggestion fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
