#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/json/json_value.h"

// Answer of the token request.
struct TokenResponse {
    std::optional<QString> access;   // access token
    std::optional<QString> refresh;  // refresh token

    static TokenResponse fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
