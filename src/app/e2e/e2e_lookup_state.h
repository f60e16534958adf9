#pragma once

#include <QJsonObject>

class LookupController;

// What the look-up shows now, for a test that watches it from outside (the driver's "lookup"
// command) or from inside the program's process:
//   {"shown":true, "name":"...", "description":"...", "category":"...", "othersTitle":"...",
//    "found":"name|filter|similar|nothing", "nothingShown":false, "watching":false,
//    "escapeHeld":false, "lookupKeys":"Ctrl+Alt+K"}
namespace E2eLookupState {

QJsonObject of(const LookupController& lookup);

}  // namespace E2eLookupState
