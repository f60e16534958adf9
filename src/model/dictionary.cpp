/*
 * Converts a word entry from and to JSON, with the same nine keys in both directions.
 */
#include "model/dictionary.h"

#include "model/json/json_read.h"

// Fields are looked up by key, so their order in the JSON does not matter. Keys not named here are
// dropped and will be missing from a later toJson().
Dictionary Dictionary::fromJson(const QJsonObject& json) {
    using namespace Json;
    Dictionary dictionary;
    dictionary.id = readInteger(json, QLatin1String("id"));
    dictionary.createdAt = readText(json, QLatin1String("created_at"));
    dictionary.updatedAt = readText(json, QLatin1String("updated_at"));
    dictionary.user = readRecord<User>(json, QLatin1String("user"));
    dictionary.category = readRecord<Category>(json, QLatin1String("category"));
    dictionary.name = readText(json, QLatin1String("name"));
    dictionary.description = readText(json, QLatin1String("description"));
    dictionary.isVisible = readBool(json, QLatin1String("is_visible"));
    dictionary.databaseId = readInteger(json, QLatin1String("databaseId"));
    return dictionary;
}

// The keys must stay equal to those in fromJson() and in the table of fieldOf(), or a field
// written here would be lost when read back.
JsonObject Dictionary::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("updated_at"), updatedAt},
        {QStringLiteral("user"), recordOrNull(user)},
        {QStringLiteral("category"), recordOrNull(category)},
        {QStringLiteral("name"), name},
        {QStringLiteral("description"), description},
        {QStringLiteral("is_visible"), isVisible},
        {QStringLiteral("databaseId"), databaseId},
    };
}
