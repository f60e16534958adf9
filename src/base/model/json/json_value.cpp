/*
 * Turns a tree of JSON values into compact UTF-8 text or into Qt's JSON types. Both conversions
 * walk the tree depth first: a value switches on its type, and an array or object passes each
 * element back through the same conversion. The text path appends to one shared buffer from start
 * to end, so nested values need no temporary strings. Object members sit in a plain vector
 * searched from the front, which keeps insertion order at the cost of a linear lookup for each
 * key.
 */
#include "model/json/json_value.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

const char kHexDigits[] = "0123456789abcdef";

void appendUnicodeEscape(QByteArray& out, char16_t unit) {
    out.append("\\u", 2);
    out.append(kHexDigits[(unit >> 12) & 0xF]);
    out.append(kHexDigits[(unit >> 8) & 0xF]);
    out.append(kHexDigits[(unit >> 4) & 0xF]);
    out.append(kHexDigits[unit & 0xF]);
}

// The lead byte carries the top bits and each following byte six more. U+20AC takes the three-byte
// branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC. The caller must keep surrogates
// out, because that same branch would encode one into bytes that are not valid UTF-8.
void appendUtf8(QByteArray& out, char32_t cp) {
    if (cp < 0x80) {
        out.append(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.append(static_cast<char>(0xC0 | (cp >> 6)));
        out.append(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(static_cast<char>(0xE0 | (cp >> 12)));
        out.append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (cp >> 18)));
        out.append(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void appendString(QByteArray& out, const QString& text) {
    out.append('"');
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        switch (unit) {
            case u'"':
                out.append("\\\"", 2);
                continue;
            case u'\\':
                out.append("\\\\", 2);
                continue;
            case u'\b':
                out.append("\\b", 2);
                continue;
            case u'\f':
                out.append("\\f", 2);
                continue;
            case u'\n':
                out.append("\\n", 2);
                continue;
            case u'\r':
                out.append("\\r", 2);
                continue;
            case u'\t':
                out.append("\\t", 2);
                continue;
            default:
                break;
        }
        // Control characters with a short escape have already left through the switch; the rest
        // may not appear raw in a JSON string.
        if (unit < 0x20) {
            appendUnicodeEscape(out, unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size &&
                   QChar::isLowSurrogate(units[i + 1])) {
            // The two halves form one code point: D83D DE00 becomes U+1F600, written as F0 9F 98
            // 80. The extra step of the index passes the low half, which would otherwise be
            // written again as a lone surrogate.
            appendUtf8(out, QChar::surrogateToUcs4(unit, units[i + 1]));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            // A lone surrogate has no UTF-8 form; the escape keeps the text as it was.
            appendUnicodeEscape(out, unit);
        } else {
            appendUtf8(out, unit);
        }
    }
    out.append('"');
}

void appendDouble(QByteArray& out, double value) {
    if (!std::isfinite(value)) {
        out.append("null", 4);
        return;
    }
    // A whole number gets no decimal point: 2.0 is written as 2, so the text alone does not tell
    // it from an integer.
    out.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

}  // namespace

// ---- JsonArray

JsonArray::JsonArray() = default;
JsonArray::JsonArray(std::initializer_list<JsonValue> items) : items_(items) {}
// The copy, move and destroy members are defaulted here, where JsonValue is a complete type,
// because the vector needs that to handle its elements.
JsonArray::JsonArray(const JsonArray&) = default;
JsonArray::JsonArray(JsonArray&&) noexcept = default;
JsonArray& JsonArray::operator=(const JsonArray&) = default;
JsonArray& JsonArray::operator=(JsonArray&&) noexcept = default;
JsonArray::~JsonArray() = default;

void JsonArray::append(JsonValue value) {
    items_.push_back(std::move(value));
}

const JsonValue& JsonArray::at(qsizetype index) const {
    // The vector's checked access throws std::out_of_range past the end. A negative index turns
    // into a huge unsigned one and throws as well.
    return items_.at(static_cast<std::size_t>(index));
}

QByteArray JsonArray::serialize() const {
    // Wraps a copy of the array in a value so that the brackets and commas are written in one
    // place, serializeTo.
    return JsonValue(*this).serialize();
}

QJsonArray JsonArray::toQJsonArray() const {
    QJsonArray array;
    for (const JsonValue& item : items_)
        array.append(item.toQJsonValue());
    return array;
}

// ---- JsonObject

JsonObject::JsonObject() = default;
// Goes through insert so that keys stay unique: a:1, b:2, a:3 gives a:3, b:2.
JsonObject::JsonObject(std::initializer_list<JsonMember> members) {
    members_.reserve(members.size());
    for (const JsonMember& member : members)
        insert(member.key, member.value);
}
JsonObject::JsonObject(const JsonObject&) = default;
JsonObject::JsonObject(JsonObject&&) noexcept = default;
JsonObject& JsonObject::operator=(const JsonObject&) = default;
JsonObject& JsonObject::operator=(JsonObject&&) noexcept = default;
JsonObject::~JsonObject() = default;

void JsonObject::insert(const QString& key, JsonValue value) {
    for (JsonMember& member : members_) {
        if (member.key == key) {
            member.value = std::move(value);
            return;
        }
    }
    members_.push_back(JsonMember{key, std::move(value)});
}

// The pointer refers into the member vector, so adding a key may leave it dangling.
const JsonValue* JsonObject::find(QStringView key) const {
    for (const JsonMember& member : members_) {
        if (member.key == key)
            return &member.value;
    }
    return nullptr;
}

QStringList JsonObject::keys() const {
    QStringList result;
    result.reserve(size());
    for (const JsonMember& member : members_)
        result.append(member.key);
    return result;
}

QByteArray JsonObject::serialize() const {
    return JsonValue(*this).serialize();
}

QJsonObject JsonObject::toQJsonObject() const {
    QJsonObject object;
    for (const JsonMember& member : members_)
        object.insert(member.key, member.value.toQJsonValue());
    return object;
}

// ---- JsonValue

QByteArray JsonValue::serialize() const {
    QByteArray out;
    serializeTo(out);
    return out;
}

// Appends without clearing, so the caller may already have text in the buffer.
void JsonValue::serializeTo(QByteArray& out) const {
    // The type is the index of the variant's active alternative, so the enum and the variant must
    // list their types in the same order for each accessor below to match its case.
    switch (type()) {
        case Type::Null:
            out.append("null", 4);
            return;
        case Type::Bool:
            if (toBool())
                out.append("true", 4);
            else
                out.append("false", 5);
            return;
        case Type::Integer:
            out.append(QByteArray::number(toInteger()));
            return;
        case Type::Double:
            appendDouble(out, toDouble());
            return;
        case Type::String:
            appendString(out, toString());
            return;
        case Type::Array: {
            out.append('[');
            // The comma goes before each element but the first, so an empty array gives [] and
            // none trails.
            bool first = true;
            for (const JsonValue& item : toArray().items()) {
                if (!first)
                    out.append(',');
                first = false;
                item.serializeTo(out);
            }
            out.append(']');
            return;
        }
        case Type::Object: {
            out.append('{');
            bool first = true;
            for (const JsonMember& member : toObject().members()) {
                if (!first)
                    out.append(',');
                first = false;
                // Keys take the same escaping as string values.
                appendString(out, member.key);
                out.append(':');
                member.value.serializeTo(out);
            }
            out.append('}');
            return;
        }
    }
}

QJsonValue JsonValue::toQJsonValue() const {
    switch (type()) {
        case Type::Null:
            return QJsonValue(QJsonValue::Null);
        case Type::Bool:
            return QJsonValue(toBool());
        case Type::Integer:
            return QJsonValue(toInteger());
        case Type::Double:
            // Gives null for NaN and infinities, in step with appendDouble, so both output forms
            // agree.
            return std::isfinite(toDouble()) ? QJsonValue(toDouble())
                                             : QJsonValue(QJsonValue::Null);
        case Type::String:
            return QJsonValue(toString());
        case Type::Array:
            return toArray().toQJsonArray();
        case Type::Object:
            return toObject().toQJsonObject();
    }
    // Each enumerator returns above; this gives the function a result on the path after the
    // switch.
    return QJsonValue(QJsonValue::Null);
}
