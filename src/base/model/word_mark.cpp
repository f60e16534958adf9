/*
 * Builds marks from dictionary words, matches them against words and other marks, and converts
 * them to and from JSON. A mark made by of() holds either a service id or a local number, never
 * both, and the two comparisons rely on this by trying the service id first.
 */
#include "model/word_mark.h"

#include <QDateTime>

#include "model/category.h"
#include "model/json/json_read.h"

std::optional<WordMark> WordMark::of(const Dictionary& word) {
    if (!word.category || !word.category->id || (!word.id && !word.databaseId)) {
        return std::nullopt;
    }
    WordMark mark;
    mark.categoryId = *word.category->id;
    if (word.id) {
        // The service id wins when the word has both, and wordNumber then stays absent.
        mark.wordId = word.id;
    } else {
        mark.wordNumber = word.databaseId;
    }
    mark.name = word.name;
    mark.description = word.description;
    mark.markedAt = QDateTime::currentMSecsSinceEpoch();
    return mark;
}

bool WordMark::refersTo(const Dictionary& word) const {
    // An absent category id compares unequal to any number, so such a word never matches.
    if (!word.category || word.category->id != categoryId) {
        return false;
    }
    if (wordId) {
        return word.id == wordId;
    }
    // A mark with wordNumber 7 matches a word with databaseId 7 and no id, but not one that also
    // has id 90. Testing wordNumber first keeps two absent numbers from counting as equal.
    return !word.id && wordNumber && word.databaseId == wordNumber;
}

bool WordMark::isSameWord(const WordMark& other) const {
    if (categoryId != other.categoryId) {
        return false;
    }
    if (wordId || other.wordId) {
        // If only one mark has a service id, this is false.
        return wordId == other.wordId;
    }
    return wordNumber == other.wordNumber;
}

WordMark WordMark::fromJson(const QJsonObject& json) {
    WordMark mark;
    mark.categoryId = Json::requireInteger(json, QLatin1String("categoryId"));
    mark.wordId = Json::readInteger(json, QLatin1String("wordId"));
    mark.wordNumber = Json::readInteger(json, QLatin1String("wordNumber"));
    mark.name = Json::readText(json, QLatin1String("name"));
    mark.description = Json::readText(json, QLatin1String("description"));
    mark.markedAt = Json::readInteger(json, QLatin1String("markedAt"));
    mark.databaseId = Json::readInteger(json, QLatin1String("databaseId"));
    return mark;
}

JsonObject WordMark::toJson() const {
    return {
        {QStringLiteral("categoryId"), categoryId},   {QStringLiteral("wordId"), wordId},
        {QStringLiteral("wordNumber"), wordNumber},   {QStringLiteral("name"), name},
        {QStringLiteral("description"), description}, {QStringLiteral("markedAt"), markedAt},
        {QStringLiteral("databaseId"), databaseId},
    };
}
