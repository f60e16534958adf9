// kolora-store check: walks a box file without changing it and says where damage starts.
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <functional>
#include <span>

#include "database/box_store/box_cipher.h"
#include "database/category_database.h"
#include "tool_fixture.h"

namespace {

// Boxes are written in the test process, through the database class or as raw bytes, and then
// checked by the tool in a child process, whose report is read back as "name: value" lines.
class CheckTest : public ToolTest {
  protected:
    // Three categories, one frame each; answers the offsets where frames 2 and 3 start.
    QList<qsizetype> writeThreeFrames() {
        QList<qsizetype> starts;
        for (int id = 1; id <= 3; ++id) {
            // The file's size just before an add is the offset where the new frame will start,
            // since adds append. The first is 0, as there is no file yet.
            starts.append(QFileInfo(boxFile("categories")).size());
            CategoryDatabase().add(category(id, QStringLiteral("دسته")));
        }
        return starts;
    }
    // A tombstone whose key type byte (2) no key has, sealed under the tool's key: it passes
    // its checksum but cannot be decoded.
    static QByteArray undecodableFrame() {
        // The length is little-endian and counts the whole frame: 4 bytes of length, 1 of key
        // type, 4 of key and 4 of checksum make 13, or 0x0d.
        QByteArray frame = QByteArray::fromHex("0d0000000207000000");
        // The checksum runs on from the key's own checksum instead of starting afresh, so the same
        // bytes sealed under another key would not pass.
        const std::uint32_t crc =
            box_store::crc32(box_store::BoxCipherKey::fromString(kKey).checksum(),
                             std::span(reinterpret_cast<const std::uint8_t*>(frame.constData()),
                                       std::size_t(frame.size())));
        // The checksum is stored lowest byte first, like the length.
        for (int i = 0; i < 4; ++i) {
            frame.append(char(crc >> (8 * i)));
        }
        return frame;
    }
    // Gives the trimmed value of the first line that starts with the name and a colon. A missing
    // line gives a null string, which compares equal to the QString() expected when no damage is
    // reported.
    static QString field(const ToolRun& run, const QString& name) {
        for (const QByteArray& line : run.lines()) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith(name + QLatin1Char(':'))) {
                return text.mid(name.size() + 1).trimmed();
            }
        }
        return {};
    }
};

TEST_F(CheckTest, FindsDamageAtTheRightOffsetWithoutChangingTheFile) {
    const QList<qsizetype> starts = writeThreeFrames();
    const QByteArray clean = readBoxFile("categories");

    struct Case {
        const char* what;
        std::function<QByteArray(QByteArray)> damage;
        int exitCode;
        QString status;
        QString stopReason;
        qsizetype damageFrom;  // -1: no damage line
        int goodFrames;
    };
    const qsizetype end = clean.size();
    // Exit code 0 means clean, 1 means damage after at least one good frame, and 2 means that
    // nothing could be used. The torn append repeats the first 11 bytes of frame 1, whose length
    // promises more than that, so damage starts at the old end of the file.
    const QList<Case> cases{
        {"clean", [](QByteArray f) { return f; }, 0, "clean", "end of file", -1, 3},
        {"torn append", [](QByteArray f) { return f + f.mid(0, 11); }, 1, "damaged tail",
         "short frame", end, 3},
        {"a byte changed in frame 2",
         [&](QByteArray f) {
             // Offset 20 is past the length field, so the frame keeps its bounds and only the
             // checksum fails. The walk stops there: frame 3 is intact but not counted.
             f[starts[1] + 20] = char(f[starts[1] + 20] ^ 0x40);
             return f;
         },
         1, "damaged tail", "bad checksum", starts[1], 1},
        {"length of frame 3 past the end",
         [&](QByteArray f) {
             // This is the third byte of a little-endian length, so the frame now claims at least
             // 0x7f0000 bytes, over 8 million.
             f[starts[2] + 2] = char(0x7f);
             return f;
         },
         1, "damaged tail", "short frame", starts[2], 2},
        {"a byte changed in frame 1",
         [](QByteArray f) {
             // Byte 9 lies in frame 1, so no good frame comes before the damage and the box is
             // unreadable rather than damaged at its tail.
             f[9] = char(f[9] ^ 0x01);
             return f;
         },
         2, "unreadable", "bad checksum", 0, 0},
        {"length of frame 2 below 8",
         [&](QByteArray f) {
             // A length of 5 has no room for the length and the checksum themselves, which take 4
             // bytes each.
             f.replace(starts[1], 4, QByteArray::fromHex("05000000"));
             return f;
         },
         1, "damaged tail", "bad length", starts[1], 1},
        {"a frame whose key cannot be decoded", [](QByteArray f) { return f + undecodableFrame(); },
         2, "undecodable", "undecodable value", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray damaged = c.damage(clean);
        // Each case replaces the whole file with a copy damaged afresh from the clean bytes, so
        // damage does not add up from case to case.
        writeBoxFile("categories", damaged);

        const ToolRun checked = run({QStringLiteral("check"), QStringLiteral("categories")});

        EXPECT_EQ(checked.exitCode, c.exitCode) << checked.out.toStdString();
        EXPECT_EQ(field(checked, "status"), c.status);
        EXPECT_EQ(field(checked, "stop reason"), c.stopReason);
        EXPECT_EQ(field(checked, "good frames"), QString::number(c.goodFrames));
        EXPECT_EQ(field(checked, "damage from"),
                  c.damageFrom < 0 ? QString() : QString::number(c.damageFrom));
        if (c.status == QLatin1String("undecodable")) {
            // The undecodable frame was appended to the clean bytes, so it starts at their end.
            EXPECT_TRUE(field(checked, "error").contains(QStringLiteral("offset %1").arg(end)))
                << checked.out.toStdString();
        }
        EXPECT_EQ(readBoxFile("categories"), damaged);
        EXPECT_FALSE(QFile::exists(home_.filePath("categories.lock")));
    }
}

TEST_F(CheckTest, CountsLiveKeysAndDeletedEntries) {
    writeThreeFrames();
    CategoryDatabase().add(category(2, QStringLiteral("دسته دو")));  // replaces the second

    const ToolRun checked = run({QStringLiteral("check"), QStringLiteral("categories")});

    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_EQ(field(checked, "good frames"), "5");  // 3 adds, a tombstone, the new copy
    // The old copy of the second category and its tombstone are two of the five frames but hold no
    // live key.
    EXPECT_EQ(field(checked, "live keys"), "3");
    EXPECT_EQ(field(checked, "deleted count"), "1");
    EXPECT_EQ(field(checked, "auto-increment"), "3");
}

}  // namespace
