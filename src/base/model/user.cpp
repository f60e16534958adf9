/*
 * Converts a User to and from a JSON object, one key per field. Both functions spell out the same
 * keys separately, so a field added to one must be added to the other, or it is lost when a user
 * is written and read back.
 */
#include "model/user.h"

#include "model/json/json_read.h"

User User::fromJson(const QJsonObject& json) {
    using namespace Json;
    // Filled locally and returned only at the end, so a read that throws leaves the caller without
    // a half-filled User.
    User user;
    user.id = readInteger(json, QLatin1String("id"));
    user.createdAt = readText(json, QLatin1String("created_at"));
    user.updatedAt = readText(json, QLatin1String("updated_at"));
    user.firstName = readText(json, QLatin1String("first_name"));
    user.lastName = readText(json, QLatin1String("last_name"));
    user.phoneNumber = readText(json, QLatin1String("phone_number"));
    user.gender = readText(json, QLatin1String("gender"));
    user.photo = readText(json, QLatin1String("photo"));
    user.token = readText(json, QLatin1String("token"));
    // This key and databaseId are in camel case among snake case ones; changing the spelling here
    // alone would break reading what toJson writes.
    user.refreshToken = readText(json, QLatin1String("refreshToken"));
    user.notificationToken = readText(json, QLatin1String("notification_token"));
    user.databaseId = readInteger(json, QLatin1String("databaseId"));
    return user;
}

JsonObject User::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("updated_at"), updatedAt},
        {QStringLiteral("first_name"), firstName},
        {QStringLiteral("last_name"), lastName},
        {QStringLiteral("phone_number"), phoneNumber},
        {QStringLiteral("gender"), gender},
        {QStringLiteral("photo"), photo},
        {QStringLiteral("token"), token},
        {QStringLiteral("refreshToken"), refreshToken},
        {QStringLiteral("notification_token"), notificationToken},
        {QStringLiteral("databaseId"), databaseId},
    };
}
