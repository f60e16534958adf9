/*
 * Converts a download intent to and from JSON. Unlike the other records here, it has required
 * parts: reading throws JsonReadError without a category or a word count.
 */
#include "model/download_intent.h"

#include "model/json/json_read.h"
#include "model/json/json_read_error.h"

DownloadIntent DownloadIntent::fromJson(const QJsonObject& json) {
    DownloadIntent intent;
    const std::optional<Category> category =
        Json::readRecord<Category>(json, QLatin1String("category"));
    if (!category) {
        throw JsonReadError(QStringLiteral("category"), QStringLiteral("expected an object"));
    }
    intent.category = *category;
    intent.wordCount = Json::requireInteger(json, QLatin1String("wordCount"));
    // A missing digest becomes an empty text instead of an error.
    intent.wordsDigest = Json::readText(json, QLatin1String("wordsDigest")).value_or(QString());
    intent.databaseId = Json::readInteger(json, QLatin1String("databaseId"));
    return intent;
}

// The id is neither written nor read, so it stays absent after a round trip.
JsonObject DownloadIntent::toJson() const {
    return {
        {QStringLiteral("category"), JsonValue(category.toJson())},
        {QStringLiteral("wordCount"), wordCount},
        {QStringLiteral("wordsDigest"), wordsDigest},
        {QStringLiteral("databaseId"), databaseId},
    };
}
