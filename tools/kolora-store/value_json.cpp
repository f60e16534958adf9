/*
 * Turns stored box values into a type name and a JSON value for the dump. Both public functions
 * switch on the value's kind, which also decides the type that get is asked for, so the results
 * can be dereferenced directly. Lists and maps are converted element by element, with valueJson
 * calling itself for nested values. Records go through the registry to their type id and from
 * there to the RecordKind that knows their JSON form.
 */
#include "value_json.h"

#include <QSet>

#include "database/box_store/box_record.h"
#include "database/box_store/record_registry.h"
#include "record_kinds.h"

using box_store::BoxValue;
using Kind = BoxValue::Kind;

namespace {

// Null when the registry has no id for the record or no RecordKind has that id. valueTypeName then
// answers "record" and valueJson a default JsonValue, so the dump still gets a line for the key.
const RecordKind* kindOfRecord(const BoxValue& value, const box_store::RecordRegistry& records) {
    const auto& record = *value.get<std::shared_ptr<box_store::BoxRecord>>();
    const std::optional<int> typeId = records.typeIdOf(*record);
    return typeId ? recordKindById(*typeId) : nullptr;
}

template <class List, class F>
JsonArray arrayOf(const List& list, F each) {
    JsonArray array;
    for (const auto& element : list) {
        array.append(each(element));
    }
    return array;
}

// Tells whether a map can become a JSON object without loss. One key that is not a string, or that
// repeats, is enough for false; an empty map gives true and becomes an empty object.
bool hasDistinctStringKeys(const box_store::BoxMap& map) {
    QSet<QString> seen;
    for (const auto& [key, value] : map) {
        const QString* text = key.get<QString>();
        if (!text || seen.contains(*text)) {
            return false;
        }
        seen.insert(*text);
    }
    return true;
}

}  // namespace

QString valueTypeName(const BoxValue& value, const box_store::RecordRegistry& records) {
    switch (value.kind()) {
        case Kind::Null:
            return QStringLiteral("null");
        case Kind::Integer:
            return QStringLiteral("int");
        case Kind::Double:
            return QStringLiteral("double");
        case Kind::Bool:
            return QStringLiteral("bool");
        case Kind::String:
            return QStringLiteral("string");
        case Kind::ByteList:
        case Kind::IntegerList:
        case Kind::DoubleList:
        case Kind::BoolList:
        case Kind::StringList:
        case Kind::MixedList:
            return QStringLiteral("list");
        case Kind::Map:
            return QStringLiteral("map");
        case Kind::Record: {
            const RecordKind* kind = kindOfRecord(value, records);
            return kind ? QString::fromLatin1(kind->name) : QStringLiteral("record");
        }
    }
    return {};
}

JsonValue valueJson(const BoxValue& value, const box_store::RecordRegistry& records) {
    // Carries the registry along, so that a record inside a list can still be resolved.
    auto element = [&records](const BoxValue& v) { return valueJson(v, records); };
    auto same = [](const auto& v) { return JsonValue(v); };
    switch (value.kind()) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return JsonValue(*value.get<std::int64_t>());
        case Kind::Double:
            return JsonValue(*value.get<double>());
        case Kind::Bool:
            return JsonValue(*value.get<bool>());
        case Kind::String:
            return JsonValue(*value.get<QString>());
        case Kind::ByteList:
            return arrayOf(*value.get<QByteArray>(), [](char byte) {
                // Goes through unsigned char because plain char may be signed: byte 0xFF must come
                // out as 255, not -1.
                return JsonValue(int(static_cast<unsigned char>(byte)));
            });
        case Kind::IntegerList:
            return arrayOf(*value.get<std::vector<std::int64_t>>(), same);
        case Kind::DoubleList:
            return arrayOf(*value.get<std::vector<double>>(), same);
        case Kind::BoolList:
            // Iterating a vector<bool> yields proxy objects, not bools. The bool parameter
            // converts them, where the generic lambda above would receive the proxy type.
            return arrayOf(*value.get<std::vector<bool>>(), [](bool b) { return JsonValue(b); });
        case Kind::StringList:
            return arrayOf(*value.get<QStringList>(), same);
        case Kind::MixedList:
            return arrayOf(*value.get<box_store::BoxList>(), element);
        case Kind::Map: {
            const auto& map = *value.get<box_store::BoxMap>();
            // A map with the string key "a" and value 1 becomes {"a": 1}. A map from the integer 1
            // to "x" becomes [[1, "x"]], a list of key and value pairs that keeps the key's type
            // and any repeated keys.
            if (hasDistinctStringKeys(map)) {
                JsonObject object;
                for (const auto& [key, v] : map) {
                    object.insert(*key.get<QString>(), valueJson(v, records));
                }
                return object;
            }
            return arrayOf(map, [&records](const box_store::BoxMapEntry& e) {
                return JsonArray{valueJson(e.first, records), valueJson(e.second, records)};
            });
        }
        case Kind::Record: {
            const RecordKind* kind = kindOfRecord(value, records);
            return kind ? kind->toJson(**value.get<std::shared_ptr<box_store::BoxRecord>>())
                        : JsonValue();
        }
    }
    return {};
}
