// kolora-store: looks at and repairs the local store of Kolora from the command line. See
// usageText() (kolora-store --help) and docs/kolora-store.md.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "binary_output.h"
#include "box_hold.h"
#include "core/store_error.h"
#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "exit_codes.h"
#include "record_kinds.h"
#include "store_commands.h"
#include "tool_error.h"
#include "tool_options.h"
#include "tool_settings.h"
#include "word_export.h"

namespace {

// Picks the command by elimination: whatever matches no branch is run as import. This relies on
// ToolOptions::parse having refused unknown commands, so a new command needs its own branch above
// the standard input code.
int run(const ToolOptions& options, const StoreContext& context, QTextStream& out,
        QTextStream& err) {
    const QString& command = options.command;
    if (command == QLatin1String("boxes")) {
        return listBoxes(context, out);
    }
    if (command == QLatin1String("export-words")) {
        return exportWords(context, options.format, out);
    }
    const QString& boxName = options.boxName;
    if (command == QLatin1String("check")) {
        return checkBox(context, boxName, out);
    }
    if (command == QLatin1String("dump")) {
        return dumpBox(context, boxName, out, err);
    }
    if (command == QLatin1String("compact")) {
        return compactBox(context, boxName, out);
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        throw ToolError(ExitCode::kFailure, QStringLiteral("cannot read standard input"));
    }
    // Dereferenced without a null check because ToolOptions::parse refuses an import whose record
    // type recordKindByName does not find.
    return importRecords(context, boxName, *recordKindByName(options.recordType), in, out);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    useBinaryStandardStreams();
    QTextStream out(stdout);
    QTextStream err(stderr);

    ToolOptions options;
    StoreContext context;
    try {
        options = ToolOptions::parse(QCoreApplication::arguments());
        if (options.help) {
            out << usageText();
            return ExitCode::kOk;
        }
        const ToolSettings settings = ToolSettings::resolve(options);
        context =
            StoreContext{settings.home, box_store::BoxCipherKey::fromString(settings.cipherKey)};
        Boxes::setUp(settings.home, settings.cipherKey);
        const int code = run(options, context, out, err);
        out.flush();
        Boxes::tearDown();
        return code;
    } catch (const ToolError& e) {
        out.flush();
        err << "kolora-store: " << e.message() << '\n';
        if (e.exitCode() == ExitCode::kUsage) {
            err << '\n' << usageText();
        }
        return e.exitCode();
    } catch (const StoreError& e) {
        out.flush();
        // The engine names the box it could not open; a lock held elsewhere gets its own code.
        if (!e.box().isEmpty() && !context.home.isEmpty()) {
            Boxes::tearDown();
            if (BoxHold::isHeldElsewhere(context.home, e.box())) {
                err << "kolora-store: " << BoxHold::inUseMessage(e.box()) << '\n';
                return ExitCode::kBoxInUse;
            }
        }
        err << "kolora-store: " << e.message() << '\n';
        return ExitCode::kFailure;
    }
}
