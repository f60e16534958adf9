#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/category.h"
#include "model/json/json_value.h"

// A download of a category's words that has begun storing and not yet ended: written before
// the word box is replaced and removed once the category is stored, so that a start-up after
// a crash can finish the download's store steps or see that they never began. Kept on this
// device only; never sent to the service.
struct DownloadIntent {
    std::optional<qint64> id;          // always absent: intents are found by databaseId
    Category category;                 // as it is to be stored, savedInDatabaseAt included
    qint64 wordCount = 0;              // words the new word box holds
    QString wordsDigest;               // WordsDigest of those words, as they are stored
    std::optional<qint64> databaseId;  // local number

    // Its form in kolora-store's dump and import.
    static DownloadIntent fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
