// kolora-store export-words: the downloaded words category by category, as JSON or CSV.
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "tool_fixture.h"

namespace {

class ExportWordsTest : public ToolTest {
  protected:
    // Category 20 stored first, then 10, then 30 whose words were never downloaded.
    void SetUp() override {
        // The base class sets up the store and the key file. The databases below write into that
        // store, so this call has to come first.
        ToolTest::SetUp();
        second_ = category(20, QStringLiteral("داروها"));
        first_ = category(10, QStringLiteral("قلب, عروق"));
        CategoryDatabase categories;
        categories.add(second_);
        categories.add(first_);
        categories.add(category(30, QStringLiteral("بی‌واژه")));
        // The name starts with = and the description with -, which spreadsheets may take for
        // formulas. The CSV test expects an apostrophe before both.
        QList<Dictionary> drugs{
            word(1, QStringLiteral("=SUM(A1)"), QStringLiteral("-آزمایشی"), second_),
        };
        DictionaryDatabase(20).addAll(drugs);
        // Stored as ب and then ا, against the alphabet, so that the tests can tell reading order
        // from the order of storing.
        QList<Dictionary> heart{
            word(2, QStringLiteral("ب"), QStringLiteral("شرح \"ب\"\nخط دوم"), first_),
            word(3, QStringLiteral("ا"), QStringLiteral("شرح ا"), first_),
        };
        DictionaryDatabase(10).addAll(heart);
    }

    Category first_;
    Category second_;
};

TEST_F(ExportWordsTest, JsonHasOneObjectPerDownloadedCategoryInStoreOrder) {
    const ToolRun exported = run({QStringLiteral("export-words")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();

    const QJsonArray groups = parsed(exported.out).toArray();
    // Three categories are stored but two groups come out: category 30 has no words box and is
    // left out, not shown with an empty list.
    ASSERT_EQ(groups.size(), 2);
    const QList<Category> stored = CategoryDatabase().getAll();
    // Group 0 is category 20 and group 1 is category 10, so the groups follow the order of storing
    // and not that of the ids.
    EXPECT_EQ(groups[0].toObject()["category"], jsonOf(stored[0]));
    EXPECT_EQ(groups[1].toObject()["category"], jsonOf(stored[1]));
    const QList<Dictionary> heart = DictionaryDatabase(10).getAll();  // alphabet order: ا, ب
    ASSERT_EQ(heart.size(), 2);
    EXPECT_EQ(groups[0].toObject()["words"],
              QJsonValue(QJsonArray{jsonOf(DictionaryDatabase(20).getAll()[0])}));
    EXPECT_EQ(groups[1].toObject()["words"],
              QJsonValue(QJsonArray{jsonOf(heart[0]), jsonOf(heart[1])}));
    EXPECT_EQ(groups[1].toObject()["words"].toArray()[0].toObject()["name"],
              QJsonValue(QStringLiteral("ا")));
    // Exporting opens no box that did not exist.
    EXPECT_FALSE(QFile::exists(boxFile("30")));
}

TEST_F(ExportWordsTest, CsvIsUtf8WithAByteOrderMarkAndQuotedFields) {
    const ToolRun exported =
        run({QStringLiteral("export-words"), QStringLiteral("--format"), QStringLiteral("csv")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();

    // The title of category 10 is quoted for its comma. In the last description the quotes are
    // doubled, and its line break stays a bare LF while rows end in CRLF. Word 3 comes before word
    // 2 because words are in alphabet order.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF") +
                                "category_id,category_title,word_id,name,description\r\n"
                                "20,داروها,1,'=SUM(A1),'-آزمایشی\r\n"
                                "10,\"قلب, عروق\",3,ا,شرح ا\r\n"
                                "10,\"قلب, عروق\",2,ب,\"شرح \"\"ب\"\"\nخط دوم\"\r\n";
    EXPECT_EQ(exported.out, expected);
}

TEST_F(ExportWordsTest, AnEmptyStoreExportsNoWords) {
    // A home of its own is needed because SetUp has already filled home_. For the same reason
    // runRaw is used: run() would put the fixture's home on the command line.
    QTemporaryDir empty;
    const ToolRun json =
        runRaw({QStringLiteral("--home"), empty.path(), QStringLiteral("--key-file"), keyFile_,
                QStringLiteral("export-words")});
    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    // No words is a success, not an error: JSON gives an empty list, and CSV still gives the byte
    // order mark and the header row.
    EXPECT_EQ(json.out, "[]\n");
    // The format is given here as one argument with an equals sign, while the test above gives it
    // as two. Both forms must work.
    const ToolRun csv =
        runRaw({QStringLiteral("--home"), empty.path(), QStringLiteral("--key-file"), keyFile_,
                QStringLiteral("export-words"), QStringLiteral("--format=csv")});
    EXPECT_EQ(csv.out,
              "\xEF\xBB\xBF"
              "category_id,category_title,word_id,name,description\r\n");
    // Neither run may leave a file behind in a home that had none.
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

}  // namespace
