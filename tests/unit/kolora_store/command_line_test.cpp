// kolora-store's command line: usage errors, settings from kolora.ini and their overrides.
#include <QFile>

#include "database/category_database.h"
#include "tool_fixture.h"

namespace {

class CommandLineTest : public ToolTest {};

// runRaw adds nothing to the arguments, so neither a home nor a key is supplied here. A wrong
// command line must end in exit 64 with the usage on standard error and nothing on standard
// output, which keeps a script from taking the usage for data.
TEST_F(CommandLineTest, BadArgumentsPrintTheUsage) {
    // In order: no command, an unknown command, a missing and a surplus operand, import without a
    // type and with an unknown one, an unknown format, an option of another command, an unknown
    // option, an option without its value, and a box name that would lead out of the home.
    const QList<QStringList> bad{
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("dump")},
        {QStringLiteral("dump"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("import"), QStringLiteral("a")},
        {QStringLiteral("import"), QStringLiteral("a"), QStringLiteral("--type"),
         QStringLiteral("Nothing")},
        {QStringLiteral("export-words"), QStringLiteral("--format"), QStringLiteral("xml")},
        {QStringLiteral("dump"), QStringLiteral("a"), QStringLiteral("--format=csv")},
        {QStringLiteral("boxes"), QStringLiteral("--colour")},
        {QStringLiteral("boxes"), QStringLiteral("--home")},
        {QStringLiteral("dump"), QStringLiteral("../outside")},
    };
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun r = runRaw(args);
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_TRUE(r.err.contains("usage: kolora-store")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // Help that was asked for is a result, not an error: exit 0, and the text is on standard
    // output.
    const ToolRun help = runRaw({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("exit codes:"));
}

TEST_F(CommandLineTest, SettingsComeFromTheSettingsFileAndTheOptionsOverrideThem) {
    // One stored category gives the boxes command a line to print, which the override below must
    // make disappear.
    CategoryDatabase().add(category(1, QStringLiteral("قلب")));
    const QString ini = scratch_.filePath(QStringLiteral("kolora.ini"));
    {
        // The block ends the life of the QFile, which closes and flushes it before the child
        // process reads the settings.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[store]\ncipher_key=%1\nhome=%2\n").arg(kKey, home()).toUtf8());
    }
    const ToolRun fromFile = runRaw({QStringLiteral("--config"), ini, QStringLiteral("boxes")});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    EXPECT_TRUE(fromFile.out.startsWith("categories\t1 keys\t")) << fromFile.out.toStdString();

    // The new folder holds no box, so empty output shows that --home won. Had the home in the ini
    // won, the categories line would be printed again.
    QTemporaryDir otherHome;
    const ToolRun overridden = runRaw({QStringLiteral("--config"), ini, QStringLiteral("--home"),
                                       otherHome.path(), QStringLiteral("boxes")});
    EXPECT_EQ(overridden.exitCode, 0);
    EXPECT_TRUE(overridden.out.isEmpty());

    const QString badKey = scratch_.filePath(QStringLiteral("short-key.txt"));
    {
        QFile file(badKey);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Nine characters against the 32 of kKey. The ini still names the right key, so exit 3
        // also shows that a bad key file is not passed over in favour of the ini.
        file.write("too short\n");
    }
    const ToolRun wrongKey = runRaw({QStringLiteral("--config"), ini, QStringLiteral("--key-file"),
                                     badKey, QStringLiteral("dump"), QStringLiteral("categories")});
    EXPECT_EQ(wrongKey.exitCode, 3);
    EXPECT_TRUE(wrongKey.out.isEmpty());

    const QString keyless = scratch_.filePath(QStringLiteral("keyless.ini"));
    {
        QFile file(keyless);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // This file has no store section at all. The home comes from the option, so the key is the
        // one setting left without a source.
        file.write("[service]\nbase_url=https://example.invalid/api/\n");
    }
    const ToolRun noKey = runRaw({QStringLiteral("--home"), home(), QStringLiteral("--config"),
                                  keyless, QStringLiteral("boxes")});
    EXPECT_EQ(noKey.exitCode, 3);
    EXPECT_TRUE(noKey.err.contains("no cipher key")) << noKey.err.toStdString();
}

}  // namespace
