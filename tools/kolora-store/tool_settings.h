#pragma once

#include <QString>

struct ToolOptions;

// Where the store is and how it is keyed: the program's own settings (kolora.ini beside this
// program, or --config FILE), overridden by --home and --key-file.
struct ToolSettings {
    QString home;  // absolute
    QString cipherKey;

    // Throws ToolError (ExitCode::kFailure) when the key file cannot be read or no key is set.
    static ToolSettings resolve(const ToolOptions& options);
};
