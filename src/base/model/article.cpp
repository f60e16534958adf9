/*
 * Maps an article to and from JSON, field by field, with each key spelled the same in both methods
 * so that a written article reads back into the same fields. A new field needs a line in both.
 */
#include "model/article.h"

#include "model/json/json_read.h"

Article Article::fromJson(const QJsonObject& json) {
    using namespace Json;
    Article article;
    article.id = readInteger(json, QLatin1String("id"));
    article.createdAt = readText(json, QLatin1String("created_at"));
    article.updatedAt = readText(json, QLatin1String("updated_at"));
    article.title = readText(json, QLatin1String("title"));
    article.file = readText(json, QLatin1String("file"));
    article.photo = readText(json, QLatin1String("photo"));
    article.isVisible = readBool(json, QLatin1String("is_visible"));
    // The local number uses a camel case key, unlike created_at or is_visible, and is read and
    // written like the other fields.
    article.databaseId = readInteger(json, QLatin1String("databaseId"));
    return article;
}

JsonObject Article::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("updated_at"), updatedAt},
        {QStringLiteral("title"), title},
        {QStringLiteral("file"), file},
        {QStringLiteral("photo"), photo},
        {QStringLiteral("is_visible"), isVisible},
        {QStringLiteral("databaseId"), databaseId},
    };
}
