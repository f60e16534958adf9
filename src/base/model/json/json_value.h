#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// A JSON value whose objects keep their keys in insertion order. QJsonObject sorts
// its keys, but records are written with their keys in declaration order, so they
// are built with these types and turned into text (or into Qt's types) at the end.

class JsonValue;
struct JsonMember;

class JsonArray {
  public:
    JsonArray();
    JsonArray(std::initializer_list<JsonValue> items);
    JsonArray(const JsonArray&);
    JsonArray(JsonArray&&) noexcept;
    JsonArray& operator=(const JsonArray&);
    JsonArray& operator=(JsonArray&&) noexcept;
    ~JsonArray();

    void append(JsonValue value);
    qsizetype size() const;
    bool isEmpty() const;
    const JsonValue& at(qsizetype index) const;
    const std::vector<JsonValue>& items() const { return items_; }

    QByteArray serialize() const;
    QJsonArray toQJsonArray() const;

  private:
    std::vector<JsonValue> items_;
};

class JsonObject {
  public:
    JsonObject();
    JsonObject(std::initializer_list<JsonMember> members);
    JsonObject(const JsonObject&);
    JsonObject(JsonObject&&) noexcept;
    JsonObject& operator=(const JsonObject&);
    JsonObject& operator=(JsonObject&&) noexcept;
    ~JsonObject();

    // Adds the key at the end, or replaces the value of an existing key in place.
    void insert(const QString& key, JsonValue value);
    // The value of `key`, or nullptr when the object has no such key.
    const JsonValue* find(QStringView key) const;
    bool contains(QStringView key) const { return find(key) != nullptr; }
    qsizetype size() const;
    bool isEmpty() const;
    QStringList keys() const;
    const std::vector<JsonMember>& members() const { return members_; }

    QByteArray serialize() const;
    QJsonObject toQJsonObject() const;

  private:
    std::vector<JsonMember> members_;
};

class JsonValue {
  public:
    enum class Type { Null, Bool, Integer, Double, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(std::nullopt_t) {}
    JsonValue(bool value) : value_(value) {}
    template <std::signed_integral I>
    JsonValue(I value) : value_(static_cast<qint64>(value)) {}
    template <std::floating_point F>
    JsonValue(F value) : value_(static_cast<double>(value)) {}
    JsonValue(QString value) : value_(std::move(value)) {}
    JsonValue(const char* utf8) : value_(QString::fromUtf8(utf8)) {}
    JsonValue(JsonArray value) : value_(std::move(value)) {}
    JsonValue(JsonObject value) : value_(std::move(value)) {}
    // An absent optional is JSON null.
    template <class T>
    JsonValue(const std::optional<T>& value) {
        if (value)
            *this = JsonValue(*value);
    }

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Accessors; each requires the matching type().
    bool toBool() const { return std::get<bool>(value_); }
    qint64 toInteger() const { return std::get<qint64>(value_); }
    double toDouble() const { return std::get<double>(value_); }
    const QString& toString() const { return std::get<QString>(value_); }
    const JsonArray& toArray() const { return std::get<JsonArray>(value_); }
    const JsonObject& toObject() const { return std::get<JsonObject>(value_); }

    // Compact UTF-8 JSON text. Integers are written exactly; doubles in the shortest
    // form that reads back to the same value (NaN and infinities, which JSON cannot
    // express, as null); lone UTF-16 surrogates as \u escapes.
    QByteArray serialize() const;
    void serializeTo(QByteArray& out) const;
    QJsonValue toQJsonValue() const;

  private:
    std::variant<std::monostate, bool, qint64, double, QString, JsonArray, JsonObject> value_;
};

struct JsonMember {
    QString key;
    JsonValue value;
};

// A nested record's JSON object, or null when the record is absent.
template <class Record>
JsonValue recordOrNull(const std::optional<Record>& record) {
    return record ? JsonValue(record->toJson()) : JsonValue();
}
template <class Record>
JsonValue recordOrNull(const std::shared_ptr<Record>& record) {
    return record ? JsonValue(record->toJson()) : JsonValue();
}
template <class Record>
requires requires(const Record& r) {
    r.pointer();
}
JsonValue recordOrNull(const Record& record) {
    return recordOrNull(record.pointer());
}
// A list of records as a JSON array, or null when the list is absent.
template <class List>
JsonValue recordListOrNull(const std::optional<List>& records) {
    if (!records)
        return {};
    JsonArray array;
    for (const auto& record : *records)
        array.append(record.toJson());
    return array;
}

// Defined once the element types are complete (a vector's size needs them).
inline qsizetype JsonArray::size() const {
    return static_cast<qsizetype>(items_.size());
}
inline bool JsonArray::isEmpty() const {
    return items_.empty();
}
inline qsizetype JsonObject::size() const {
    return static_cast<qsizetype>(members_.size());
}
inline bool JsonObject::isEmpty() const {
    return members_.empty();
}
