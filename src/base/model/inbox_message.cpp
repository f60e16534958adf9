/*
 * Converts a message between its JSON object and the struct, with the same nine keys in both
 * directions. Each field is optional: a missing or null key leaves it empty, and a value of
 * another type throws JsonReadError naming the key.
 */
#include "model/inbox_message.h"

#include "model/json/json_read.h"

InboxMessage InboxMessage::fromJson(const QJsonObject& json) {
    using namespace Json;
    InboxMessage message;
    message.id = readInteger(json, QLatin1String("id"));
    message.createdAt = readText(json, QLatin1String("created_at"));
    message.updatedAt = readText(json, QLatin1String("updated_at"));
    message.title = readText(json, QLatin1String("title"));
    message.message = readText(json, QLatin1String("message"));
    message.photo = readText(json, QLatin1String("photo"));
    message.isVisible = readBool(json, QLatin1String("is_visible"));
    message.databaseId = readInteger(json, QLatin1String("databaseId"));
    // Three states are kept apart: true, false, and empty when the key was missing or null.
    message.isRead = readBool(json, QLatin1String("is_read"));
    return message;
}

JsonObject InboxMessage::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("updated_at"), updatedAt},
        {QStringLiteral("title"), title},
        {QStringLiteral("message"), message},
        {QStringLiteral("photo"), photo},
        {QStringLiteral("is_visible"), isVisible},
        {QStringLiteral("databaseId"), databaseId},
        {QStringLiteral("is_read"), isRead},
    };
}
