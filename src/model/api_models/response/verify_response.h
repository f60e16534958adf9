/*
 * Carries an optional user and an optional code from and to JSON; either may be absent.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/json/json_value.h"
#include "model/user.h"

// Answer of the code request.
struct VerifyResponse {
    std::optional<User> user;
    std::optional<QString> verifyCode;

    static VerifyResponse fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
