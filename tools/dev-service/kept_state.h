#pragma once

#include <QString>

struct ServiceState;

// Accounts and sessions kept across runs in a JSON file, so that a program
// that stored a session can go on with it after the service restarts.
namespace KeptState {
// Reads the file into state when it exists; false (with a message) when it
// exists but cannot be read.
bool load(ServiceState& state, const QString& file);
// Writes the accounts and live sessions through a temporary file and a rename.
bool save(ServiceState& state, const QString& file);
}  // namespace KeptState
