#pragma once

#include <QString>

#include "database/box_store/box_value.h"

// A box value as one line of text: JSON-like for plain values; records show their type and
// placement only (their field forms belong to the record layouts).
QString valueText(const box_store::BoxValue& value);
