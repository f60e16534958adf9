#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/json/json_value.h"

// A message from the service to the user.
struct InboxMessage {
    std::optional<qint64> id;
    std::optional<QString> createdAt;  // created_at
    std::optional<QString> updatedAt;  // updated_at
    std::optional<QString> title;      //
    std::optional<QString> message;    // body
    std::optional<QString> photo;      // picture address, may be absent
    std::optional<bool> isVisible;     // is_visible
    std::optional<qint64> databaseId;  // local number
    std::optional<bool> isRead;        // is_read: sent by the service, set here when read

    static InboxMessage fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
