/*
 * Wraps the count as an optional, so a missing number can be told from zero.
 */
#pragma once

#include <QJsonObject>
#include <optional>

#include "model/json/json_value.h"

// Answer of the unread-message count.
struct InboxUnReadCountResponse {
    std::optional<qint64> count;

    static InboxUnReadCountResponse fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
