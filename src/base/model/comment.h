#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/dictionary.h"
#include "model/json/json_value.h"
#include "model/shared_record.h"
#include "model/user.h"

// A user's comment on a word.
struct Comment {
    std::optional<qint64> id;
    std::optional<QString> createdAt;     // created_at
    std::optional<QString> updatedAt;     // updated_at
    SharedRecord<User> user;              // author
    SharedRecord<Dictionary> dictionary;  // the word commented on
    std::optional<QString> comment;       // the comment text
    std::optional<qint64> databaseId;     // local number

    static Comment fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
