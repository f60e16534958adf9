#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

#include "model/category.h"
#include "model/json/json_value.h"
#include "model/shared_record.h"
#include "model/user.h"

// One word entry: the word and its description.
struct Dictionary {
    std::optional<qint64> id;            // absent for a word added on this device
    std::optional<QString> createdAt;    // created_at
    std::optional<QString> updatedAt;    // updated_at
    SharedRecord<User> user;             // author
    SharedRecord<Category> category;     // category of the word
    std::optional<QString> name;         // the word
    std::optional<QString> description;  //
    std::optional<bool> isVisible;       // is_visible
    std::optional<qint64> databaseId;    // local number

    static Dictionary fromJson(const QJsonObject& json);
    JsonObject toJson() const;

    // Reads the words of one answer: words with an equal author or category
    // share one nested record instead of each building its own.
    class ListReader {
      public:
        ListReader();
        ~ListReader();
        Dictionary read(const QJsonObject& json);

      private:
        struct Caches;
        std::unique_ptr<Caches> caches_;
    };
};
