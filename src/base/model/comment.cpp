/*
 * Converts a comment between its JSON object and the struct, using the same seven keys in both
 * directions. A missing or null number or text leaves its field empty, while a value of another
 * type throws JsonReadError, so the caller gets a complete record or none.
 */
#include "model/comment.h"

#include "model/json/json_read.h"

Comment Comment::fromJson(const QJsonObject& json) {
    using namespace Json;
    Comment comment;
    comment.id = readInteger(json, QLatin1String("id"));
    comment.createdAt = readText(json, QLatin1String("created_at"));
    comment.updatedAt = readText(json, QLatin1String("updated_at"));
    comment.user = readRecord<User>(json, QLatin1String("user"));
    comment.dictionary = readRecord<Dictionary>(json, QLatin1String("dictionary"));
    comment.comment = readText(json, QLatin1String("comment"));
    comment.databaseId = readInteger(json, QLatin1String("databaseId"));
    return comment;
}

// Every key is listed even when its field is empty.
JsonObject Comment::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("updated_at"), updatedAt},
        {QStringLiteral("user"), recordOrNull(user)},
        {QStringLiteral("dictionary"), recordOrNull(dictionary)},
        {QStringLiteral("comment"), comment},
        {QStringLiteral("databaseId"), databaseId},
    };
}
