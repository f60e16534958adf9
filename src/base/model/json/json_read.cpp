/*
 * Reads typed values out of JSON objects for the records' fromJson methods. The readers share one
 * rule: a missing key or null gives an empty optional, and a value of another type throws
 * JsonReadError with the key and both type names. Integers take a longer path through toInteger,
 * which keeps exact 64-bit values, cuts off fractions and refuses what does not fit.
 */
#include "model/json/json_read.h"

#include <cmath>

namespace Json {

namespace {

// The default covers null and undefined.
QString typeName(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return QStringLiteral("a boolean");
        case QJsonValue::Double:
            return QStringLiteral("a number");
        case QJsonValue::String:
            return QStringLiteral("text");
        case QJsonValue::Array:
            return QStringLiteral("an array");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        default:
            return QStringLiteral("null");
    }
}

[[noreturn]] void wrongType(const QString& path, const char* expected, const QJsonValue& value) {
    throw JsonReadError(
        path, QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), typeName(value)));
}

// QJsonObject::value answers undefined for a missing key, so this treats a missing key and an
// explicit null alike.
bool isAbsent(const QJsonValue& value) {
    return value.isNull() || value.isUndefined();
}

}  // namespace

std::optional<qint64> toInteger(const QJsonValue& value, const QString& path) {
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        wrongType(path, "a number", value);
    // Checked first: Qt answers NaN with the smallest integer instead of the default.
    const double approximate = value.toDouble();
    if (!std::isfinite(approximate))
        throw JsonReadError(path, QStringLiteral("number is not finite"));
    // Qt keeps a number written without fraction or exponent as an exact 64-bit
    // integer; toInteger answers it (and integral doubles) exactly, and the default
    // only for anything else. Two different defaults tell the cases apart.
    const qint64 first = value.toInteger(0);
    // For 0 both calls answer 0, so 0 is returned as a real value. For 2.5 they answer 0 and 1,
    // which shows that the default was used, and the code goes on to cut the fraction.
    if (first != 0 || value.toInteger(1) == 0)
        return first;
    // Cuts toward zero: 2.5 gives 2 and -2.7 gives -2.
    const double number = std::trunc(approximate);
    // 2^63 is exactly representable; every double below it and at or above -2^63
    // converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    // The upper bound is excluded and the lower one allowed, as qint64 runs from -2^63 to 2^63 -
    // 1. Converting a double outside that range is undefined behaviour, so 1e19 must throw before
    // the cast.
    if (number >= kLimit || number < -kLimit)
        throw JsonReadError(path, QStringLiteral("number out of the 64-bit integer range"));
    return static_cast<qint64>(number);
}

std::optional<qint64> readInteger(const QJsonObject& object, QLatin1String key) {
    return toInteger(object.value(key), QString(key));
}

// Only absence is refused: a 0 that is present passes.
qint64 requireInteger(const QJsonObject& object, QLatin1String key) {
    const std::optional<qint64> value = readInteger(object, key);
    if (!value)
        throw JsonReadError(QString(key), QStringLiteral("required number is missing"));
    return *value;
}

std::optional<double> readDouble(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        wrongType(QString(key), "a number", value);
    return value.toDouble();
}

// An empty text counts as present and is returned as such, not as an empty optional.
std::optional<QString> readText(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        wrongType(QString(key), "text", value);
    return value.toString();
}

// Only true and false are taken; the numbers 0 and 1 throw.
std::optional<bool> readBool(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isBool())
        wrongType(QString(key), "a boolean", value);
    return value.toBool();
}

std::optional<QJsonObject> readObject(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isObject())
        wrongType(QString(key), "an object", value);
    return value.toObject();
}

std::optional<QJsonArray> readArray(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isArray())
        wrongType(QString(key), "an array", value);
    return value.toArray();
}

}  // namespace Json
