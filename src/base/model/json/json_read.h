#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "model/json/json_read_error.h"

// Reading fields of a record from a JSON object. A missing key or JSON null gives an
// absent field; a value of another JSON type throws JsonReadError naming the key.
namespace Json {

// A JSON number as a 64-bit integer: integers exactly, fractional numbers truncated
// toward zero. NaN, infinities and numbers outside the 64-bit range are refused.
std::optional<qint64> readInteger(const QJsonObject& object, QLatin1String key);
std::optional<double> readDouble(const QJsonObject& object, QLatin1String key);
std::optional<QString> readText(const QJsonObject& object, QLatin1String key);
std::optional<bool> readBool(const QJsonObject& object, QLatin1String key);
// Like readInteger, but a missing key or null is a failure as well.
qint64 requireInteger(const QJsonObject& object, QLatin1String key);

// The nested JSON object under `key`, or nothing for a missing key or null.
std::optional<QJsonObject> readObject(const QJsonObject& object, QLatin1String key);
std::optional<QJsonArray> readArray(const QJsonObject& object, QLatin1String key);

// The same conversion for one value, `path` naming it in a failure.
std::optional<qint64> toInteger(const QJsonValue& value, const QString& path);

// A nested record read with its own rules; failures inside it name the full path.
template <class Record>
std::optional<Record> readRecord(const QJsonObject& object, QLatin1String key) {
    const std::optional<QJsonObject> nested = readObject(object, key);
    if (!nested)
        return std::nullopt;
    try {
        return Record::fromJson(*nested);
    } catch (const JsonReadError& error) {
        throw error.nestedIn(key);
    }
}

template <class Record>
std::shared_ptr<const Record> readSharedRecord(const QJsonObject& object, QLatin1String key) {
    std::optional<Record> record = readRecord<Record>(object, key);
    if (!record)
        return nullptr;
    return std::make_shared<const Record>(std::move(*record));
}

// Nested records read for many parents at once (the words of one category
// carry the same category and a few authors): an object equal to one read
// recently gives the record already built, so equal nested records are shared.
template <class Record>
class SharedRecordCache {
  public:
    static constexpr size_t kCapacity = 16;

    std::shared_ptr<const Record> read(const QJsonObject& object, QLatin1String key) {
        const std::optional<QJsonObject> nested = readObject(object, key);
        if (!nested)
            return nullptr;
        for (const Entry& entry : entries_) {
            if (entry.json == *nested)
                return entry.record;
        }
        std::shared_ptr<const Record> record;
        try {
            record = std::make_shared<const Record>(Record::fromJson(*nested));
        } catch (const JsonReadError& error) {
            throw error.nestedIn(key);
        }
        if (entries_.size() == kCapacity)
            entries_.erase(entries_.begin());
        entries_.push_back(Entry{*nested, record});
        return record;
    }

  private:
    struct Entry {
        QJsonObject json;
        std::shared_ptr<const Record> record;
    };
    std::vector<Entry> entries_;
};

// An array whose every element is a record's JSON object.
template <class Record>
std::optional<QList<Record>> readRecordList(const QJsonObject& object, QLatin1String key) {
    const std::optional<QJsonArray> array = readArray(object, key);
    if (!array)
        return std::nullopt;
    QList<Record> records;
    records.reserve(array->size());
    for (qsizetype i = 0; i < array->size(); ++i) {
        const QJsonValue element = array->at(i);
        const QString path =
            QString(key) + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
        if (!element.isObject())
            throw JsonReadError(path, QStringLiteral("expected an object"));
        try {
            records.append(Record::fromJson(element.toObject()));
        } catch (const JsonReadError& error) {
            throw error.nestedIn(path);
        }
    }
    return records;
}

}  // namespace Json
