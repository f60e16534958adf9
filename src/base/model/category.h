#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

#include "model/category_state.h"
#include "model/json/json_value.h"

// A group of words; categories nest through `parent`.
struct Category {
    std::optional<qint64> id;
    std::optional<QString> createdAt;         // created_at
    std::optional<QString> updatedAt;         // updated_at
    std::optional<QString> title;             // name shown
    std::optional<QString> description;       //
    std::optional<qint64> priority;           // carried, not interpreted
    std::optional<bool> hasChild;             // has_child: has sub-categories
    std::optional<QString> photo;             // picture address
    std::optional<bool> isVisible;            // is_visible
    std::optional<QString> contentUpdatedAt;  // content_updated_at
    // Absent for a top-level category. Shared and immutable, so copies are cheap and safe.
    std::shared_ptr<const Category> parent;
    std::optional<qint64> databaseId;          // local number
    std::optional<QString> savedInDatabaseAt;  // local time of the last save of its words

    // Device state only: never written, and a read record always starts with these.
    bool isDownloading = false;
    CategoryState state = CategoryState::notInDatabase;

    static Category fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
