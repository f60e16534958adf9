/*
 * Builds a word from a parsed JSON object and lists it back under the same nine keys.
 * Dictionary::fromJson and ListReader::read both fill the word through readWord and differ only in
 * where the nested author and category come from: parsed afresh, or taken from the reader's
 * caches.
 */
#include "model/dictionary.h"

#include "model/json/json_read.h"

namespace {

// Takes the nested records ready made, so they are read before the word's own fields: with both a
// malformed user and a malformed id, the user is the one reported.
Dictionary readWord(const QJsonObject& json, SharedRecord<User> user,
                    SharedRecord<Category> category) {
    using namespace Json;
    Dictionary dictionary;
    dictionary.id = readInteger(json, QLatin1String("id"));
    dictionary.createdAt = readText(json, QLatin1String("created_at"));
    dictionary.updatedAt = readText(json, QLatin1String("updated_at"));
    dictionary.user = std::move(user);
    dictionary.category = std::move(category);
    dictionary.name = readText(json, QLatin1String("name"));
    dictionary.description = readText(json, QLatin1String("description"));
    dictionary.isVisible = readBool(json, QLatin1String("is_visible"));
    dictionary.databaseId = readInteger(json, QLatin1String("databaseId"));
    return dictionary;
}

}  // namespace

Dictionary Dictionary::fromJson(const QJsonObject& json) {
    using namespace Json;
    return readWord(json, readRecord<User>(json, QLatin1String("user")),
                    readRecord<Category>(json, QLatin1String("category")));
}

// Lives as long as its reader, so sharing reaches across the words read through one ListReader and
// no further.
struct Dictionary::ListReader::Caches {
    Json::SharedRecordCache<User> users;
    Json::SharedRecordCache<Category> categories;
};

Dictionary::ListReader::ListReader() : caches_(std::make_unique<Caches>()) {}
// Defaulted here, where Caches is a complete type: unique_ptr cannot delete it from the header,
// which only declares it.
Dictionary::ListReader::~ListReader() = default;

Dictionary Dictionary::ListReader::read(const QJsonObject& json) {
    return readWord(json, caches_->users.read(json, QLatin1String("user")),
                    caches_->categories.read(json, QLatin1String("category")));
}

JsonObject Dictionary::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("updated_at"), updatedAt},
        {QStringLiteral("user"), recordOrNull(user)},
        {QStringLiteral("category"), recordOrNull(category)},
        {QStringLiteral("name"), name},
        {QStringLiteral("description"), description},
        {QStringLiteral("is_visible"), isVisible},
        {QStringLiteral("databaseId"), databaseId},
    };
}
