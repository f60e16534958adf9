// kolora-store dump: every live key of a box as one JSON line, the file left as it was.
#include <QJsonArray>
#include <QJsonObject>

#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/user_database.h"
#include "database/word_mark_database.h"
#include "model/user.h"
#include "tool_fixture.h"

namespace {

class DumpTest : public ToolTest {
  protected:
    // A line that is not JSON fails the test inside parsed. A line holding an array would give an
    // empty object here, and the comparisons of its members would then fail.
    static QJsonObject lineObject(const QByteArray& line) { return parsed(line).toObject(); }
};

// The expected values are read back through the record stores, not taken from the objects built
// here, because storing may fill in fields such as the database id. The tool's output and the
// stores' reading of the same files must agree.
TEST_F(DumpTest, ShowsTheJsonFormOfEveryRecordWrittenByTheRecordStores) {
    const Category heart = category(7, QStringLiteral("قلب"));
    Category valves = category(8, QStringLiteral("دریچه‌ها"));
    valves.parent = std::make_shared<const Category>(heart);
    CategoryDatabase categories;
    categories.add(heart);
    categories.add(valves);
    // The quote, the line break and the comma are there to test escaping. A raw line break in the
    // description would split one record over two entries of lines().
    QList<Dictionary> words{
        word(101, QStringLiteral("آئورت"), QStringLiteral("سرخرگ \"اصلی\"\nبدن"), valves),
        word(102, QStringLiteral("بطن"), QStringLiteral("حفره, پایینی"), valves),
    };
    DictionaryDatabase(valves).addAll(words);
    User user;
    user.id = 5;
    user.firstName = QStringLiteral("سارا");
    UserDatabase().add(user);

    const ToolRun dumpedCategories = run({QStringLiteral("dump"), QStringLiteral("categories")});
    ASSERT_EQ(dumpedCategories.exitCode, 0) << dumpedCategories.err.toStdString();
    const QList<Category> storedCategories = categories.getAll();
    ASSERT_EQ(dumpedCategories.lines().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject line = lineObject(dumpedCategories.lines()[i]);
        // The keys of added records count from 0, so the first category has key 0 and the second
        // key 1.
        EXPECT_EQ(line.value("key"), QJsonValue(i));
        EXPECT_EQ(line.value("type"), QJsonValue("Category"));
        EXPECT_EQ(line.value("value"), jsonOf(storedCategories[i]));
    }
    // The nested parent is shown inline, as in the record's JSON form.
    EXPECT_EQ(
        lineObject(dumpedCategories.lines()[1])["value"].toObject()["parent"].toObject()["title"],
        QJsonValue(QStringLiteral("قلب")));

    // The words of a category lie in a box named by the category's id, here 8 for valves.
    const ToolRun dumpedWords = run({QStringLiteral("dump"), QStringLiteral("8")});
    ASSERT_EQ(dumpedWords.exitCode, 0) << dumpedWords.err.toStdString();
    const QList<Dictionary> storedWords = DictionaryDatabase(8).getAll();
    ASSERT_EQ(dumpedWords.lines().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject line = lineObject(dumpedWords.lines()[i]);
        EXPECT_EQ(line.value("type"), QJsonValue("Dictionary"));
        EXPECT_EQ(line.value("value"), jsonOf(storedWords[i]));
    }

    const ToolRun dumpedUser = run({QStringLiteral("dump"), QStringLiteral("user")});
    ASSERT_EQ(dumpedUser.lines().size(), 1);
    // The comparison of parsed objects cannot see the order of members, so the raw start of the
    // line is checked separately below.
    EXPECT_EQ(lineObject(dumpedUser.lines()[0]).value("value"), jsonOf(UserDatabase().getUser()));
    // The line's members come in the order key, type, value.
    EXPECT_TRUE(dumpedUser.lines()[0].startsWith("{\"key\":0,\"type\":\"User\",\"value\":{"));

    // This device's own records: a recent word names its word by category and service id.
    RecentWordsDatabase().recordOpened(storedWords[0]);
    const ToolRun dumpedRecent = run({QStringLiteral("dump"), QStringLiteral("recent_words")});
    ASSERT_EQ(dumpedRecent.exitCode, 0) << dumpedRecent.err.toStdString();
    ASSERT_EQ(dumpedRecent.lines().size(), 1);
    const QJsonObject recent = lineObject(dumpedRecent.lines()[0]);
    EXPECT_EQ(recent.value("type"), QJsonValue("WordMark"));
    EXPECT_EQ(recent.value("value"), jsonOf(RecentWordsDatabase().getAll().first()));
    EXPECT_EQ(recent["value"].toObject()["categoryId"], QJsonValue(8));
    EXPECT_EQ(recent["value"].toObject()["wordId"], QJsonValue(storedWords[0].id.value()));
}

// The puts are made out of order on purpose. Integer keys come first in rising order, 1 to 7, and
// then the text keys in alphabet order, flag before name.
TEST_F(DumpTest, ShowsPlainValuesWithTheirTypeNamesInKeyOrder) {
    {
        // The box is opened with kKey because run() hands the tool the key file holding that same
        // key. It is closed before the tool reads the file.
        auto box = Boxes::store().open(QStringLiteral("misc"), kKey);
        box->put(QStringLiteral("name"), QStringLiteral("واژه"));
        box->put(3, box_store::BoxValue(2.5));
        box->put(1, box_store::BoxValue(std::vector<std::int64_t>{1, 2}));
        box->put(QStringLiteral("flag"), true);
        // A null value is still a live entry: key 2 must appear in the dump with type null and not
        // count as deleted.
        box->put(2, box_store::BoxValue());
        // With text keys a map can be written as a JSON object.
        box->put(4, box_store::BoxValue(box_store::BoxMap{{QStringLiteral("a"), 1}}));
        // JSON object names must be texts, so a map with the integer key 1 is written as a list of
        // pairs, [[1,"x"]], which keeps the key's kind.
        box->put(5, box_store::BoxValue(box_store::BoxMap{{1, QStringLiteral("x")}}));
        box->put(
            6, box_store::BoxValue(box_store::BoxList{
                   7, std::make_shared<StoredRecord<Category>>(category(9, QStringLiteral("c")))}));
        box->put(7, 42);
        box->close();
    }
    const ToolRun dumped = run({QStringLiteral("dump"), QStringLiteral("misc")});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    const QByteArrayList expected{
        R"({"key":1,"type":"list","value":[1,2]})",
        R"({"key":2,"type":"null","value":null})",
        R"({"key":3,"type":"double","value":2.5})",
        R"({"key":4,"type":"map","value":{"a":1}})",
        R"({"key":5,"type":"map","value":[[1,"x"]]})",
        QByteArray(R"({"key":6,"type":"list","value":[7,)") +
            category(9, QStringLiteral("c")).toJson().serialize() + "]}",
        R"({"key":7,"type":"int","value":42})",
        R"({"key":"flag","type":"bool","value":true})",
        R"({"key":"name","type":"string","value":"واژه"})",
    };
    EXPECT_EQ(dumped.lines(), expected);
}

TEST_F(DumpTest, ReadsADamagedBoxWithoutCuttingIt) {
    CategoryDatabase().add(category(1, QStringLiteral("یک")));
    CategoryDatabase().add(category(2, QStringLiteral("دو")));
    // The explicit size 5 is needed because the bytes hold zeros: built from a plain C string, the
    // array would stop after the first byte.
    const QByteArray damaged = readBoxFile("categories") + QByteArray("\x30\x00\x00\x00\x00", 5);
    writeBoxFile("categories", damaged);

    // The capital letter is deliberate: the name must still lead to the categories box.
    const ToolRun dumped = run({QStringLiteral("dump"), QStringLiteral("Categories")});

    // Exit 1 stands beside complete output for the readable part: both records before the damage
    // are printed, and the message tells where the tail starts.
    EXPECT_EQ(dumped.exitCode, 1);
    EXPECT_TRUE(dumped.err.contains("damaged tail from byte")) << dumped.err.toStdString();
    EXPECT_EQ(dumped.lines().size(), 2);
    // The dump must only read. The damaged bytes stay in the file exactly as written, and no lock
    // file is left in the home.
    EXPECT_EQ(readBoxFile("categories"), damaged);
    EXPECT_FALSE(QFile::exists(home_.filePath("categories.lock")));
}

// Two failures with different exit codes: 3 for a box that does not exist, 2 for one written with
// another key. Neither may change the home, so the first must not create the box file it looked
// for.
TEST_F(DumpTest, ReportsBoxesItCannotRead) {
    const ToolRun missing = run({QStringLiteral("dump"), QStringLiteral("nothing")});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(missing.err.contains("no box \"nothing\"")) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(boxFile("nothing")));

    CategoryDatabase().add(category(1, QStringLiteral("یک")));
    Boxes::tearDown();
    // This key has 32 characters like kKey, so the later failure comes from a key that does not
    // match and not from one of the wrong length, which ends in exit 3.
    Boxes::setUp(home(), QStringLiteral("another-key-0123456789abcdefghij"));
    CategoryDatabase().add(category(2, QStringLiteral("دو")));  // moves the box file aside
    // Taken after the second category was added, so these are the bytes written with the other
    // key. The dump must leave them in place, unlike the store, which moves such a file aside.
    const QByteArray other = readBoxFile("categories");
    QFile key(keyFile_);
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("kolora-tool-key-0123456789abcdef\r\n");  // a CRLF line end is not part of the key
    // Closed by hand because the QFile lives until the end of the test, and the child process must
    // find the whole key on disk.
    key.close();
    const ToolRun wrongKey = run({QStringLiteral("dump"), QStringLiteral("categories")});
    EXPECT_EQ(wrongKey.exitCode, 2);
    EXPECT_TRUE(wrongKey.out.isEmpty());
    EXPECT_EQ(readBoxFile("categories"), other);
}

}  // namespace
