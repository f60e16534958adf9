#pragma once

#include <QString>
#include <QStringList>

// The command line of kolora-store: a command, its operands and options (each option as
// "--name VALUE" or "--name=VALUE", anywhere on the line).
struct ToolOptions {
    QString command;
    QString boxName;  // the BOX operand of the box commands, normalized
    QString configFile;
    QString home;
    QString keyFile;
    QString recordType;                       // import --type
    QString format = QStringLiteral("json");  // export-words --format
    bool help = false;

    // Throws ToolError (ExitCode::kUsage) for an unknown command or option, a missing or extra
    // operand, or an option value that does not fit.
    static ToolOptions parse(const QStringList& args);
};

// The text of --help: synopsis, commands, options and exit codes.
QString usageText();
