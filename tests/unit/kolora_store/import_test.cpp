// kolora-store import: JSON lines of records stored with one add-all.
#include <QJsonObject>

#include "database/dictionary_database.h"
#include "tool_fixture.h"

namespace {

class ImportTest : public ToolTest {
  protected:
    // The serialized form escapes line breaks inside texts, so a description such as
    // "حفره\nپایینی" still takes a single line. The last record ends with a line break too.
    static QByteArray jsonLines(const QList<Dictionary>& words) {
        QByteArray lines;
        for (const Dictionary& w : words) {
            lines += w.toJson().serialize() + '\n';
        }
        return lines;
    }
};

TEST_F(ImportTest, ImportedRecordsComeBackFromDumpNumberedAfterTheLargestPresent) {
    const Category heart = category(4, QStringLiteral("قلب"));
    Dictionary present = word(1, QStringLiteral("قلب"), QStringLiteral("اندام"), heart);
    // The 7 is there to be replaced: the store numbers the record 1, so the import must continue
    // with 2 and not with 8.
    present.databaseId = 7;
    {
        QList<Dictionary> one{present};
        DictionaryDatabase(4).addAll(one);  // numbers it 1
    }
    Dictionary aorta = word(2, QStringLiteral("آئورت"), QStringLiteral("سرخرگ, \"اصلی\""), heart);
    aorta.databaseId = 99;  // numbers come from the box, not from the input
    Dictionary local = word(0, QStringLiteral("بطن"), QStringLiteral("حفره\nپایینی"), heart);
    // A word without a service id must pass through import and dump and stay without one.
    local.id.reset();
    // A byte order mark, CRLF and blank lines as a Windows editor may leave them.
    const QByteArray input = "\xEF\xBB\xBF" + jsonLines({aorta}) + "\r\n  \n" + jsonLines({local});

    // The type is written in lower case here, yet the message names it Dictionary, so case does
    // not matter. The count of 2 shows that blank lines are not taken for records.
    const ToolRun imported =
        run({QStringLiteral("import"), QStringLiteral("4"), QStringLiteral("--type=dictionary")},
            input);
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains("stored 2 Dictionary records in box 4"));

    const ToolRun dumped = run({QStringLiteral("dump"), QStringLiteral("4")});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    ASSERT_EQ(dumped.lines().size(), 3);
    // The box holds number 1, so the imported words get 2 and 3. The 99 that came with aorta is
    // dropped.
    aorta.databaseId = 2;
    local.databaseId = 3;
    const QList<Dictionary> expected{aorta, local};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject line = parsed(dumped.lines()[i + 1]).toObject();
        EXPECT_EQ(line.value("key"), QJsonValue(i + 1));
        EXPECT_EQ(line.value("type"), QJsonValue("Dictionary"));
        EXPECT_EQ(line.value("value"), jsonOf(expected[i]));
    }
}

TEST_F(ImportTest, ABadLineIsNamedAndNothingIsStored) {
    const Category heart = category(4, QStringLiteral("قلب"));
    const QByteArray good =
        word(1, QStringLiteral("قلب"), QStringLiteral("اندام"), heart).toJson().serialize();
    // The name goes into the trace, the bad line into the input, and the message is a part that
    // standard error must contain.
    struct Case {
        const char* what;
        QByteArray badLine;
        const char* message;
    };
    // The bad line is the third in all cases. The last two are valid JSON objects that fail only
    // when read as a Dictionary, one in its own field and one in the nested category.
    const QList<Case> cases{
        {"not JSON", "{\"id\": 3,", "line 3: not JSON"},
        {"not an object", "[1, 2]", "line 3: not a JSON object"},
        {"a field of the wrong kind", "{\"id\": \"three\"}", "line 3: not a Dictionary record"},
        {"a nested record of the wrong kind", "{\"category\": 5}", "line 3: not a Dictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two good lines come before the bad one. A tool that stored records while reading would
        // already have written both, so this order tests that the whole input is checked first.
        const QByteArray input = good + "\n" + good + "\n" + c.badLine + "\n" + good + "\n";
        const ToolRun imported = run({QStringLiteral("import"), QStringLiteral("4"),
                                      QStringLiteral("--type"), QStringLiteral("Dictionary")},
                                     input);
        EXPECT_EQ(imported.exitCode, 5);
        EXPECT_TRUE(imported.err.contains(QLatin1String(c.message))) << imported.err.toStdString();
        EXPECT_TRUE(imported.err.contains("nothing was stored"));
        // The box file must not even be created. This also lets the next case start from the same
        // empty home.
        EXPECT_FALSE(QFile::exists(boxFile("4")));
    }
}

// The input is a valid Category, so the refusal comes from what the box holds. That gives exit 3,
// where unreadable input gives 5.
TEST_F(ImportTest, RefusesRecordsOfAnotherKindThanTheBoxHolds) {
    QList<Dictionary> one{
        word(1, QStringLiteral("قلب"), QStringLiteral("اندام"), category(4, QStringLiteral("x")))};
    DictionaryDatabase(4).addAll(one);
    const QByteArray before = readBoxFile("4");

    const ToolRun imported = run({QStringLiteral("import"), QStringLiteral("4"),
                                  QStringLiteral("--type"), QStringLiteral("Category")},
                                 category(5, QStringLiteral("دسته")).toJson().serialize());

    EXPECT_EQ(imported.exitCode, 3);
    EXPECT_TRUE(imported.err.contains("another kind")) << imported.err.toStdString();
    // Equal bytes show that the refusal came before anything was written to the box.
    EXPECT_EQ(readBoxFile("4"), before);
}

}  // namespace
