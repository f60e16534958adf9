/*
 * Pairs a user record, held through SharedRecord, with an optional code, so each can be absent
 * without the other.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/json/json_value.h"
#include "model/shared_record.h"
#include "model/user.h"

// Answer of the code request.
struct VerifyResponse {
    SharedRecord<User> user;
    std::optional<QString> verifyCode;

    static VerifyResponse fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
