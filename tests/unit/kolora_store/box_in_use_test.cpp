// A box that another process has open is refused by every command that would read or write it.
// The test process holds the box open through the engine while the tool runs as a child.
#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "tool_fixture.h"

namespace {

class BoxInUseTest : public ToolTest {};

TEST_F(BoxInUseTest, EveryBoxCommandRefusesAHeldBoxAndLeavesItAlone) {
    CategoryDatabase().add(category(1, QStringLiteral("قلب")));
    QList<Dictionary> words{
        word(1, QStringLiteral("ا"), QStringLiteral("شرح"), category(1, QStringLiteral("x")))};
    DictionaryDatabase(1).addAll(words);

    auto held = Boxes::store().open(QStringLiteral("1"), kKey);
    const QByteArray before = readBoxFile("1");
    const QList<QStringList> commands{
        {QStringLiteral("dump"), QStringLiteral("1")},
        {QStringLiteral("check"), QStringLiteral("1")},
        {QStringLiteral("compact"), QStringLiteral("1")},
        {QStringLiteral("import"), QStringLiteral("1"), QStringLiteral("--type"),
         QStringLiteral("Dictionary")},
        {QStringLiteral("export-words")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const ToolRun refused = run(command, "{}\n");
        EXPECT_EQ(refused.exitCode, 4);
        EXPECT_TRUE(refused.err.contains("box \"1\" is in use")) << refused.err.toStdString();
        EXPECT_EQ(readBoxFile("1"), before);
    }
    // The holder still has its box and its lock.
    EXPECT_TRUE(held->isOpen());
    EXPECT_EQ(held->length(), 1u);
    held->close();

    EXPECT_EQ(run({QStringLiteral("dump"), QStringLiteral("1")}).exitCode, 0);
}

}  // namespace
