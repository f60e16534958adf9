/*
 * Maps a category to and from JSON, with its parent nested inside as a whole category rather than
 * as an id. The fields for device state take no part in either direction, so writing a category
 * and reading it back resets them to their defaults. The local number and the local save time do
 * make the trip.
 */
#include "model/category.h"

#include "model/json/json_read.h"

Category Category::fromJson(const QJsonObject& json) {
    using namespace Json;
    Category category;
    category.id = readInteger(json, QLatin1String("id"));
    category.createdAt = readText(json, QLatin1String("created_at"));
    category.updatedAt = readText(json, QLatin1String("updated_at"));
    category.title = readText(json, QLatin1String("title"));
    category.description = readText(json, QLatin1String("description"));
    category.priority = readInteger(json, QLatin1String("priority"));
    category.hasChild = readBool(json, QLatin1String("has_child"));
    category.photo = readText(json, QLatin1String("photo"));
    category.isVisible = readBool(json, QLatin1String("is_visible"));
    category.contentUpdatedAt = readText(json, QLatin1String("content_updated_at"));
    // A parent can have a parent of its own: category 3 inside 2 inside 1 arrives as three nested
    // objects, and the chain ends where parent is absent.
    category.parent = readSharedRecord<Category>(json, QLatin1String("parent"));
    category.databaseId = readInteger(json, QLatin1String("databaseId"));
    category.savedInDatabaseAt = readText(json, QLatin1String("savedInDatabaseAt"));
    return category;
}

// Writes the whole chain of ancestors along with the category, so the output grows with the depth
// of nesting.
JsonObject Category::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("updated_at"), updatedAt},
        {QStringLiteral("title"), title},
        {QStringLiteral("description"), description},
        {QStringLiteral("priority"), priority},
        {QStringLiteral("has_child"), hasChild},
        {QStringLiteral("photo"), photo},
        {QStringLiteral("is_visible"), isVisible},
        {QStringLiteral("content_updated_at"), contentUpdatedAt},
        {QStringLiteral("parent"), recordOrNull(parent)},
        {QStringLiteral("databaseId"), databaseId},
        {QStringLiteral("savedInDatabaseAt"), savedInDatabaseAt},
    };
}
