#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/json/json_value.h"

// A scientific article (the service calls them books).
struct Article {
    std::optional<qint64> id;
    std::optional<QString> createdAt;  // created_at
    std::optional<QString> updatedAt;  // updated_at
    std::optional<QString> title;      //
    std::optional<QString> file;       // download address
    std::optional<QString> photo;      // cover picture address
    std::optional<bool> isVisible;     // is_visible
    std::optional<qint64> databaseId;  // local number (articles are not stored)

    static Article fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
