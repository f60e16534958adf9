#pragma once

#include <QString>

#include "database/box_store/box_key.h"
#include "database/box_store/box_value.h"

namespace box_store {

// The one copy of a box name that records are told, kept for the rest of the program (records
// may outlive their box, and the store).
const QString& lastingBoxName(const QString& name);

// A record stored as the value of a key knows its box and key while it is there (see
// BoxRecord). These tell it; values that are not records are left alone. `box` is a
// lastingBoxName.
void placeIn(const BoxValue& value, const QString& box, const BoxKey& key);
void forgetPlacement(const BoxValue& value, const QString& box, const BoxKey& key);

}  // namespace box_store
