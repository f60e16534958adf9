#pragma once

#include <QString>

#include "database/box_store/box_value.h"
#include "model/json/json_value.h"

namespace box_store {
class RecordRegistry;
}

// The kind of a box value as kolora-store names it: the record's name (User, Category, ...)
// or null, int, double, bool, string, list (every list kind) or map.
QString valueTypeName(const box_store::BoxValue& value, const box_store::RecordRegistry& records);

// A box value as JSON: a record as its JSON form, a list as an array (a byte list as an array
// of numbers), a map as an object when every key is a distinct string, otherwise as an array
// of [key, value] pairs. Doubles that JSON cannot hold (NaN, infinities) become null.
JsonValue valueJson(const box_store::BoxValue& value, const box_store::RecordRegistry& records);
