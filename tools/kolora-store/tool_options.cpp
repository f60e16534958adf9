/*
 * Turns the command line into a ToolOptions whose parts fit together, or throws a usage error.
 * parse first walks the arguments once, storing option values through fieldOf and collecting the
 * other words, then takes the command and box from those words, and last checks which options suit
 * the command. Later code leans on these checks: run in main.cpp treats an unmatched command as
 * import and dereferences the record kind without testing it. usageText holds the help, which main
 * prints on request and after a usage error.
 */
#include "tool_options.h"

#include "core/store_error.h"
#include "database/box_store/box_store.h"
#include "exit_codes.h"
#include "record_kinds.h"
#include "tool_error.h"

namespace {

// Always throws, so the code after a call can count on the check having passed, as parse does when
// it writes through field.
[[noreturn]] void usageError(const QString& why) {
    throw ToolError(ExitCode::kUsage, why);
}

// isCommand builds on this list, so a command added here is accepted and gets a box operand in one
// step. It also needs a branch in run in main.cpp, or it would be run as import.
bool needsBox(const QString& command) {
    static const QStringList boxCommands{QStringLiteral("dump"), QStringLiteral("check"),
                                         QStringLiteral("import"), QStringLiteral("compact")};
    return boxCommands.contains(command);
}

bool isCommand(const QString& word) {
    return needsBox(word) || word == QLatin1String("boxes") ||
           word == QLatin1String("export-words");
}

// The option's field, or null for an unknown option. The store options have the names the
// program takes as well (--store-home, --cipher-key-file).
QString* fieldOf(ToolOptions& options, const QString& name) {
    if (name == QLatin1String("--config")) {
        return &options.configFile;
    }
    if (name == QLatin1String("--home") || name == QLatin1String("--store-home")) {
        return &options.home;
    }
    if (name == QLatin1String("--key-file") || name == QLatin1String("--cipher-key-file")) {
        return &options.keyFile;
    }
    if (name == QLatin1String("--type")) {
        return &options.recordType;
    }
    if (name == QLatin1String("--format")) {
        return &options.format;
    }
    return nullptr;
}

}  // namespace

ToolOptions ToolOptions::parse(const QStringList& args) {
    ToolOptions options;
    QStringList words;
    QStringList given;
    // Starts at 1 because the first argument is the program itself.
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // The walk goes on after a help request, so an unknown option or a missing value elsewhere
        // on the line is still reported.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.help = true;
            continue;
        }
        // Only a double dash marks an option. Any other single-dash word, such as -x, is kept as
        // an operand and judged with the command and box.
        if (!arg.startsWith(QLatin1String("--"))) {
            words.append(arg);
            continue;
        }
        // Splits at the first equals sign only, so a value may contain more of them: --home=/a=b
        // gives the name --home and the value /a=b.
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? arg : arg.left(equals);
        // Points into the local options object, so the assignments below fill in the result
        // directly. When an option is repeated, the last value wins.
        QString* field = fieldOf(options, name);
        if (!field) {
            usageError(QStringLiteral("unknown option %1").arg(name));
        }
        // Without an equals sign the next argument is the value, whatever it looks like, and ++i
        // keeps the loop from reading it again as a word or option.
        if (equals >= 0) {
            *field = arg.mid(equals + 1);
        } else if (i + 1 < args.size()) {
            *field = args[++i];
        } else {
            usageError(QStringLiteral("%1 needs a value").arg(name));
        }
        // An empty value, as in "--home=", has to be refused because ToolSettings::resolve reads
        // an empty field as an option that was not given.
        if (field->isEmpty()) {
            usageError(QStringLiteral("%1 needs a value").arg(name));
        }
        // Remembers which options were typed, since the field alone cannot show it: format holds
        // "json" by default as well as after --format json.
        given.append(name);
    }
    // Returns before the operand checks, so --help works without a command.
    if (options.help) {
        return options;
    }
    if (words.isEmpty()) {
        usageError(QStringLiteral("no command given"));
    }
    // Words are removed as they are used, so whatever remains is surplus: "dump a b" takes dump,
    // then a, and reports b as unexpected.
    options.command = words.takeFirst();
    if (!isCommand(options.command)) {
        usageError(QStringLiteral("unknown command \"%1\"").arg(options.command));
    }
    if (needsBox(options.command)) {
        if (words.isEmpty()) {
            usageError(QStringLiteral("%1 needs the name of a box").arg(options.command));
        }
        // A name the store rejects is a command line mistake here. Left as a StoreError, it would
        // end with kFailure and no usage text.
        try {
            options.boxName = box_store::BoxStore::normalizeName(words.takeFirst());
        } catch (const StoreError& e) {
            usageError(e.message());
        }
    }
    if (!words.isEmpty()) {
        usageError(QStringLiteral("unexpected \"%1\"").arg(words.first()));
    }

    const bool isImport = options.command == QLatin1String("import");
    const bool isExport = options.command == QLatin1String("export-words");
    if (isImport && options.recordType.isEmpty()) {
        usageError(QStringLiteral("import needs --type RECORD (one of %1)").arg(recordKindNames()));
    }
    // This check is what lets main.cpp dereference the result of recordKindByName.
    if (isImport && !recordKindByName(options.recordType)) {
        usageError(QStringLiteral("unknown record type \"%1\" (one of %2)")
                       .arg(options.recordType, recordKindNames()));
    }
    if (!isImport && given.contains(QLatin1String("--type"))) {
        usageError(QStringLiteral("--type belongs to import"));
    }
    if (!isExport && given.contains(QLatin1String("--format"))) {
        usageError(QStringLiteral("--format belongs to export-words"));
    }
    // Runs for each command but can fail only for export-words: the others have refused --format
    // above and still hold the default.
    if (options.format != QLatin1String("json") && options.format != QLatin1String("csv")) {
        usageError(QStringLiteral("--format is json or csv, not \"%1\"").arg(options.format));
    }
    return options;
}

// The record names are filled in from the table in record_kinds.cpp, so a new type shows up by
// itself. Commands, options and exit codes are plain text and must be edited along with the code.
QString usageText() {
    return QStringLiteral(
               "usage: kolora-store [OPTIONS] COMMAND [BOX]\n"
               "\n"
               "Looks at and repairs the local store of Kolora. Close Kolora first: a box that\n"
               "another process has open is refused.\n"
               "\n"
               "commands:\n"
               "  boxes                 every box with its file size, live keys and state\n"
               "  dump BOX              one JSON object per live key, in key order:\n"
               "                        {\"key\": K, \"type\": T, \"value\": V}; reads the file "
               "only\n"
               "  check BOX             walks every frame without changing the file\n"
               "  import BOX --type RECORD\n"
               "                        stores the records of standard input (one JSON form a "
               "line)\n"
               "                        with one add-all; RECORD is one of\n"
               "                        %1\n"
               "  compact BOX           rewrites the box file with its live frames only\n"
               "  export-words [--format json|csv]\n"
               "                        every downloaded word, category by category\n"
               "\n"
               "options:\n"
               "  --config FILE         settings file (default: kolora.ini beside this program)\n"
               "  --home DIR            store home (default: the settings' [store] home)\n"
               "  --key-file FILE       cipher key: the file's first line (default: the "
               "settings'\n"
               "                        [store] cipher_key)\n"
               "  -h, --help            this text\n"
               "\n"
               "exit codes:\n"
               "  0   done; the box is clean\n"
               "  1   damaged tail: the box file ends in a torn write (check, dump, boxes)\n"
               "  2   undecodable frame, or the file cannot be read (check, dump, boxes)\n"
               "  3   other failure (no such box or home, bad cipher key, failed write)\n"
               "  4   the box is in use by another process\n"
               "  5   import: a line is not a record of the type; nothing was stored\n"
               "  64  bad command line\n")
        .arg(recordKindNames());
}
