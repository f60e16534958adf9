/*
 * Builds a suggestion either from its constructor arguments or from a JSON object, compares its
 * labels, and lists it as JSON again. Reading first collects every field in a local, then passes
 * eight of them to the constructor and assigns the other nine, so a failed read never leaves a
 * half-filled suggestion behind. A new stored field therefore needs its line in the reading, in
 * the assignments and in toJson.
 */
#include "model/dictionary_suggestion.h"

#include "model/json/json_read.h"

// The parameters are not in the order of the members. The first three are all optional texts and
// the last two both optional integers, so the compiler accepts swapped arguments silently. The
// initializers follow the declaration order of the members, which is the order they are built in.
DictionarySuggestion::DictionarySuggestion(
    std::optional<QString> actionType, std::optional<QString> name, std::optional<QString> status,
    SharedRecord<Category> category, std::optional<qint64> databaseId,
    std::optional<QString> description, std::optional<qint64> dictionaryDatabaseId,
    std::optional<qint64> dictionaryId)
    : category(std::move(category)),
      name(std::move(name)),
      description(std::move(description)),
      actionType(std::move(actionType)),
      status(std::move(status)),
      dictionaryId(dictionaryId),
      databaseId(databaseId),
      dictionaryDatabaseId(dictionaryDatabaseId) {}

// An absent action type matches no key, since an empty optional is unequal to any label.
bool DictionarySuggestion::hasAction(SuggestionActionKey key) const {
    return actionType == suggestionActionType[key];
}

bool DictionarySuggestion::hasStatus(SuggestionStatusKey key) const {
    return status == suggestionStatus[key];
}

// For example, with numbers under both "name" and "status", the error names "name" and says
// "expected text, got a number".
DictionarySuggestion DictionarySuggestion::fromJson(const QJsonObject& json) {
    using namespace Json;
    // Read in declaration order, so that the first wrong field is the one reported.
    const std::optional<qint64> id = readInteger(json, QLatin1String("id"));
    std::optional<QString> createdAt = readText(json, QLatin1String("created_at"));
    std::optional<QString> updatedAt = readText(json, QLatin1String("updated_at"));
    std::optional<User> user = readRecord<User>(json, QLatin1String("user"));
    std::optional<Category> category = readRecord<Category>(json, QLatin1String("category"));
    std::optional<QString> name = readText(json, QLatin1String("name"));
    std::optional<QString> description = readText(json, QLatin1String("description"));
    const std::optional<bool> isVisible = readBool(json, QLatin1String("is_visible"));
    std::optional<QString> actionType = readText(json, QLatin1String("action_type"));
    std::optional<QString> status = readText(json, QLatin1String("status"));
    std::optional<User> sender = readRecord<User>(json, QLatin1String("sender"));
    std::optional<User> reviewer = readRecord<User>(json, QLatin1String("reviewer"));
    // Three numbers that are easily confused: the word's id at the service, this suggestion's
    // local number, and the word's local number.
    const std::optional<qint64> dictionaryId = readInteger(json, QLatin1String("dictionary_id"));
    const std::optional<qint64> databaseId = readInteger(json, QLatin1String("databaseId"));
    const std::optional<qint64> dictionaryDatabaseId =
        readInteger(json, QLatin1String("dictionaryDatabaseId"));
    std::optional<QString> originalName = readText(json, QLatin1String("original_name"));
    std::optional<QString> originalDescription =
        readText(json, QLatin1String("original_description"));

    // The arguments follow the constructor's order, not the reading order above.
    DictionarySuggestion suggestion(std::move(actionType), std::move(name), std::move(status),
                                    std::move(category), databaseId, std::move(description),
                                    dictionaryDatabaseId, dictionaryId);
    // The fields the constructor does not take. isBusy is not read and keeps its default, so a
    // suggestion from JSON starts as not busy.
    suggestion.id = id;
    suggestion.createdAt = std::move(createdAt);
    suggestion.updatedAt = std::move(updatedAt);
    suggestion.user = std::move(user);
    suggestion.isVisible = isVisible;
    suggestion.sender = std::move(sender);
    suggestion.reviewer = std::move(reviewer);
    suggestion.originalName = std::move(originalName);
    suggestion.originalDescription = std::move(originalDescription);
    return suggestion;
}

// Lists the same seventeen keys that fromJson reads; isBusy is left out.
JsonObject DictionarySuggestion::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("updated_at"), updatedAt},
        {QStringLiteral("user"), recordOrNull(user)},
        {QStringLiteral("category"), recordOrNull(category)},
        {QStringLiteral("name"), name},
        {QStringLiteral("description"), description},
        {QStringLiteral("is_visible"), isVisible},
        {QStringLiteral("action_type"), actionType},
        {QStringLiteral("status"), status},
        {QStringLiteral("sender"), recordOrNull(sender)},
        {QStringLiteral("reviewer"), recordOrNull(reviewer)},
        {QStringLiteral("dictionary_id"), dictionaryId},
        {QStringLiteral("databaseId"), databaseId},
        {QStringLiteral("dictionaryDatabaseId"), dictionaryDatabaseId},
        {QStringLiteral("original_name"), originalName},
        {QStringLiteral("original_description"), originalDescription},
    };
}
