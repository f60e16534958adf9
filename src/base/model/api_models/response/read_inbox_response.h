#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/json/json_value.h"

// Answer of marking a message read.
struct ReadInboxResponse {
    std::optional<QString> message;

    static ReadInboxResponse fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
