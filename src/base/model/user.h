#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/json/json_value.h"

// The signed-in user, and the author of words, comments and suggestions.
struct User {
    std::optional<qint64> id;
    std::optional<QString> createdAt;          // created_at
    std::optional<QString> updatedAt;          // updated_at
    std::optional<QString> firstName;          // first_name
    std::optional<QString> lastName;           // last_name
    std::optional<QString> phoneNumber;        // phone_number
    std::optional<QString> gender;             // as sent, not interpreted
    std::optional<QString> photo;              // picture address
    std::optional<QString> token;              // access token
    std::optional<QString> refreshToken;       // refreshToken
    std::optional<QString> notificationToken;  // notification_token
    std::optional<qint64> databaseId;          // local number

    // Throws JsonReadError on a value of the wrong JSON type.
    static User fromJson(const QJsonObject& json);
    // Every key in declaration order, absent fields as null.
    JsonObject toJson() const;
};
