// Opening box files that were cut, flipped, written under another key, or hold a frame that
// passes its checksum but cannot be decoded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cerrno>

#include "box_test_support.h"
#include "core/store_error.h"
#include "database/box_store/box_file_reading.h"
#include "database/box_store/fault_points.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

// Writes a box file of known frames, changes its bytes from outside and opens it again, to pin
// down which damage is cut off, which moves the file aside and which fails the opening. A frame
// with a bad length or checksum ends the readable part: the file is cut there, or moved aside when
// no good frame comes before it. A frame that passes its checksum but cannot be decoded, or a read
// that fails, stops the opening and leaves the file as it was. checkBoxFile is held to the same
// findings without an opening, and the log is checked for the reason given.
class DamagedFile : public BoxStoreTest {
  protected:
    // A box file with frames for keys 0 .. count-1 holding "v0", "v1", ...
    QByteArray writeFrames(int count) {
        // Needs a box without entries, since the callers rely on the keys starting at 0. The box
        // is closed before the file is read, so the callers may then replace the file.
        auto box = open();
        for (int i = 0; i < count; ++i) {
            box->add(QStringLiteral("v%1").arg(i));
        }
        box->close();
        return readFile("words");
    }
    static QStringList firstValues(int count) {
        QStringList out;
        for (int i = 0; i < count; ++i) {
            out.append(QStringLiteral("v%1").arg(i));
        }
        return out;
    }
    void TearDown() override {
        fault_points::setHook({});
        BoxStoreTest::TearDown();
    }
};

TEST_F(DamagedFile, ZeroByteFileOpensEmpty) {
    writeFile("words", {});
    auto box = open();
    EXPECT_EQ(box->length(), 0u);
    // The counter holds the highest integer key given so far, so -1 means none and the first add
    // gets key 0.
    EXPECT_EQ(box->autoIncrement(), -1);
    EXPECT_EQ(box->add("x"), 0u);
}

TEST_F(DamagedFile, CutLastFrameIsTruncatedToTheLastWholeFrame) {
    const QByteArray file = writeFrames(5);
    const auto spans = frameSpans(file);
    // A frame here is 45 bytes, the last 4 being its checksum. The cuts leave a checksum short of
    // one byte, one with a single byte, none at all, and a single stray byte of the frame.
    for (qsizetype cut : {qsizetype(1), qsizetype(3), qsizetype(4), spans.back().length - 1}) {
        writeFile("words", file.left(file.size() - cut));
        auto box = reopen();
        EXPECT_EQ(stringValues(*box), firstValues(4)) << cut;
        // The opening itself has to shorten the file. A frame appended behind the torn bytes would
        // not be reached by the next walk.
        EXPECT_EQ(readFile("words"), file.left(spans.back().offset)) << cut;
        // New frames follow the last whole frame and are readable.
        box->add("after");
        box = reopen();
        EXPECT_EQ(stringValues(*box), firstValues(4) << "after");
        box->close();
    }
}

TEST_F(DamagedFile, OneChangedByteInFrameKDropsFramesKOnwards) {
    const QByteArray file = writeFrames(6);
    const auto spans = frameSpans(file);
    // Starts at 1 because damage in frame 0 leaves no good frame, and such a file is moved aside
    // instead of cut.
    for (int k = 1; k < 6; ++k) {
        // Length field, key, value section and checksum in turn.
        for (qsizetype within : {qsizetype(0), qsizetype(5), qsizetype(20), spans[k].length - 1}) {
            QByteArray damaged = file;
            damaged[spans[k].offset + within] = char(damaged[spans[k].offset + within] ^ 0x10);
            writeFile("words", damaged);
            auto box = reopen();
            EXPECT_EQ(stringValues(*box), firstValues(k)) << k << " " << within;
            // The whole frames behind the damaged one go too: after a bad frame there is no
            // trusted length to find the next one by.
            EXPECT_EQ(readFile("words").size(), spans[k].offset) << k << " " << within;
        }
    }
}

TEST_F(DamagedFile, BadLengthsAreDamageNeverTrusted) {
    const QByteArray file = writeFrames(2);
    const auto spans = frameSpans(file);
    // Overwrites the length of the second frame, lowest byte first as in the file, and leaves the
    // rest as it was.
    auto withLength = [&](std::uint32_t length) {
        QByteArray damaged = file;
        for (int i = 0; i < 4; ++i) {
            damaged[spans[1].offset + i] = char(length >> (8 * i));
        }
        return damaged;
    };
    // 8 is the least length, since the length field and the checksum take 4 bytes each. 0xFFFFFFF0
    // lies close to the 32-bit limit: added to the offset 45 in 32 bits it would wrap round to 29
    // and seem to fit the file.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"zero", withLength(0)},
        {"below 8", withLength(7)},
        {"past the end", withLength(std::uint32_t(spans[1].length + 1))},
        {"huge", withLength(0xFFFFFFF0u)},
        {"three stray bytes", file.left(spans[1].offset) + QByteArray(3, '\xff')},
    };
    for (const auto& c : cases) {
        writeFile("words", c.bytes);
        auto box = reopen();
        EXPECT_EQ(stringValues(*box), firstValues(1)) << c.what;
        EXPECT_EQ(readFile("words").size(), spans[1].offset) << c.what;
    }
}

TEST_F(DamagedFile, FileUnderAnotherKeyIsMovedAsideAndNewWritesStayReadable) {
    {
        // The inner block destroys the other store and its box before the fixture's store opens
        // the same file.
        BoxStore other(home());
        auto box = other.open("words", kOtherKey);
        box->add("written under the other key");
    }
    const QByteArray foreign = readFile("words");
    auto box = open();
    // The key checksum seeds the frame checksums, so under another key the very first frame fails.
    // That looks the same as damage at offset 0, and cutting there would destroy a file that is
    // good under its own key.
    EXPECT_EQ(box->length(), 0u);
    EXPECT_EQ(readFile("words").size(), 0);
    const QStringList aside = QDir(home()).entryList({"words.bxf.unreadable-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(home()).filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), foreign);

    box->add("new");
    box = reopen();
    EXPECT_EQ(stringValues(*box), QStringList{"new"});
}

TEST_F(DamagedFile, FrameThatPassesItsChecksumButCannotBeDecodedFailsTheOpening) {
    const QByteArray good = writeFrames(2);
    // Each frame carries a correct checksum, so the failure has to come from decoding its key or
    // its value. The section of 20 bytes is not an IV plus whole blocks of 16, and a padding byte
    // must be from 1 to 16, so 0 and 0x11 = 17 are both refused.
    const struct {
        const char* what;
        QByteArray frame;
    } cases[] = {
        {"unknown key type", sealedFrame(QByteArray::fromHex("0207000000"),
                                         encryptedSection(QByteArray::fromHex("00")))},
        {"string key past the frame", sealedFrame(QByteArray::fromHex("01ff61"), {})},
        {"string key not UTF-8", sealedFrame(QByteArray::fromHex("0101ff"), {})},
        {"no key at all", sealedFrame({}, {})},
        {"value section of 20 bytes", sealedFrame(intKeyBytes(9), QByteArray(20, 'x'))},
        {"bad padding",
         sealedFrame(intKeyBytes(9), encryptedSectionNoPadding(QByteArray(15, 0) + '\x00'))},
        {"padding above 16",
         sealedFrame(intKeyBytes(9), encryptedSectionNoPadding(QByteArray(15, 0) + '\x11'))},
        {"unknown value type", sealedFrame(intKeyBytes(9), encryptedSection("\x0d"))},
        {"unregistered record", sealedFrame(intKeyBytes(9), encryptedSection("\x40\x00"))},
        {"malformed UTF-8",
         sealedFrame(intKeyBytes(9), encryptedSection(QByteArray::fromHex("0401000000ff")))},
        {"payload past the frame",
         sealedFrame(intKeyBytes(9), encryptedSection(QByteArray::fromHex("04ff000000")))},
        {"record field of the wrong kind",
         sealedFrame(intKeyBytes(9), encryptedSection(QByteArray::fromHex("2501000301")))},
    };
    for (const auto& c : cases) {
        // A good frame follows the bad one, so treating the bad one as a damaged tail would lose
        // data that can still be read. The two frames before it take 45 bytes each, so the error
        // has to name offset 90.
        const QByteArray file = good + c.frame + good.left(frameSpans(good)[0].length);
        writeFile("words", file);
        // A fresh store for each case, so that nothing is left over from the opening that failed
        // before.
        resetStore();
        try {
            open();
            ADD_FAILURE() << c.what << ": opened";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.box(), "words");
            EXPECT_TRUE(e.message().contains(QStringLiteral("offset %1").arg(good.size())))
                << c.what << ": " << e.message().toStdString();
        }
        // A failed opening must leave neither an open box nor a lock file behind, or a later
        // attempt would be hindered.
        EXPECT_FALSE(store_->isOpen("words")) << c.what;
        EXPECT_FALSE(exists("words", ".lock")) << c.what;
        EXPECT_EQ(readFile("words"), file) << c.what << ": the file was changed";
        // The check, which keeps no value (texts are only checked), finds the same frame.
        const BoxFileReport report =
            checkBoxFile(filePath("words"), BoxCipherKey::fromString(kTestKey), store_->records());
        EXPECT_EQ(report.status, BoxFileReport::Status::Undecodable) << c.what;
        EXPECT_EQ(report.stop, FrameStop::undecodable) << c.what;
        EXPECT_TRUE(report.error.contains(QStringLiteral("offset %1").arg(good.size())))
            << c.what << ": " << report.error.toStdString();
    }
}

TEST_F(DamagedFile, ReadErrorFailsTheOpeningAndNeverTruncates) {
    // Without the read error an opening would cut this tail off, so an unchanged file shows that
    // the failed read was not taken for the end of the good frames.
    const QByteArray file = writeFrames(3) + QByteArray(5, '\x01');  // a damaged tail
    writeFile("words", file);
    fault_points::setHook(
        [](FaultPoint point, const QString&) { return point == FaultPoint::openRead ? EIO : 0; });
    resetStore();
    EXPECT_THROW(open(), StoreError);
    EXPECT_EQ(readFile("words"), file);
    EXPECT_FALSE(exists("words", ".lock"));

    fault_points::setHook({});
    auto box = open();
    // With the hook gone the same file opens, and now the tail is treated as damage.
    EXPECT_EQ(stringValues(*box), firstValues(3));
}

TEST_F(DamagedFile, LeftoverCompactionFileIsDeletedOrPromoted) {
    const QByteArray file = writeFrames(3);
    // Both files: the compaction never finished; the box file is the truth.
    writeFile("words", file.left(frameSpans(file)[1].offset), ".bxfc");
    auto box = reopen();
    EXPECT_EQ(stringValues(*box), firstValues(3));
    EXPECT_FALSE(exists("words", ".bxfc"));
    box->close();

    // Only the compaction's output: it becomes the box file.
    QFile::rename(filePath("words"), filePath("words", ".bxfc"));
    box = reopen();
    EXPECT_EQ(stringValues(*box), firstValues(3));
    EXPECT_FALSE(exists("words", ".bxfc"));
    EXPECT_EQ(readFile("words"), file);
}

TEST_F(DamagedFile, CheckReportsWithoutTouchingTheFile) {
    const QByteArray file = writeFrames(4);
    const auto spans = frameSpans(file);
    const auto key = BoxCipherKey::fromString(kTestKey);
    // Puts the bytes in place, runs the check and makes sure the file still holds exactly those
    // bytes, so each report below also proves that the check wrote nothing.
    auto check = [&](const QByteArray& bytes) {
        writeFile("words", bytes);
        const BoxFileReport report = checkBoxFile(filePath("words"), key, store_->records());
        EXPECT_EQ(readFile("words"), bytes);
        return report;
    };

    BoxFileReport r = check(file);
    EXPECT_EQ(r.status, BoxFileReport::Status::Clean);
    EXPECT_EQ(r.stop, FrameStop::endOfFile);
    EXPECT_EQ(r.goodFrames, 4u);
    EXPECT_EQ(r.liveKeys, 4u);
    EXPECT_EQ(r.autoIncrement, 3);

    r = check(file.left(file.size() - 2));
    EXPECT_EQ(r.status, BoxFileReport::Status::DamagedTail);
    EXPECT_EQ(r.stop, FrameStop::shortFrame);
    // Three whole frames of 45 bytes come first, so the damage starts at 135, the start of the
    // torn frame and not the place where the bytes run out.
    EXPECT_EQ(r.damageOffset, std::uint64_t(spans[3].offset));
    EXPECT_EQ(r.goodFrames, 3u);

    r = check(QByteArray(40, '\x07'));  // a first length far past the end
    // No good frame comes before the damage, which sets this apart from a damaged tail.
    EXPECT_EQ(r.status, BoxFileReport::Status::Unreadable);
    EXPECT_EQ(r.stop, FrameStop::shortFrame);

    r = check(file + sealedFrame(intKeyBytes(1), encryptedSection("\x0d")));
    EXPECT_EQ(r.status, BoxFileReport::Status::Undecodable);
    EXPECT_EQ(r.stop, FrameStop::undecodable);
    EXPECT_TRUE(r.error.contains(QStringLiteral("offset %1").arg(file.size())))
        << r.error.toStdString();

    // An integer key without a value section is a tombstone. It takes key 1 out of the four live
    // keys and counts as one deleted frame.
    r = check(file + sealedFrame(intKeyBytes(1), {}));
    EXPECT_EQ(r.status, BoxFileReport::Status::Clean);
    EXPECT_EQ(r.liveKeys, 3u);
    EXPECT_EQ(r.deletedCount, 1u);
    EXPECT_FALSE(exists("words", ".lock"));
}

// The messages of the box engine's log category while it lives.
class RecoveryLog {
  public:
    // The old handler is kept so that the destructor can put it back. While the object lives,
    // messages of other categories are dropped, not passed on.
    RecoveryLog() : previous_(qInstallMessageHandler(keep)) { current_ = this; }
    ~RecoveryLog() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    QStringList messages;

  private:
    static void keep(QtMsgType, const QMessageLogContext& context, const QString& message) {
        // The handler is installed before current_ is set and removed before it is cleared, so a
        // message can arrive while there is no object to take it. The category may be null as
        // well.
        if (current_ && context.category &&
            QLatin1String(context.category) == QLatin1String("kolora.store.box")) {
            current_->messages.append(message);
        }
    }
    // Qt takes a plain function as its handler, so keep finds its object through this pointer.
    // There is one pointer, so two of these objects must not live at the same time.
    static inline RecoveryLog* current_ = nullptr;
    QtMessageHandler previous_;
};

// What an opening cuts or moves aside, the log says, with why the walk stopped there.
TEST_F(DamagedFile, RecoveryLogNamesWhyTheWalkStopped) {
    const QByteArray file = writeFrames(3);
    const auto spans = frameSpans(file);
    QByteArray flipped = file;
    flipped[spans[2].offset + 30] = char(flipped[spans[2].offset + 30] ^ 0x01);
    QByteArray tooShort = file;
    tooShort.replace(spans[2].offset, 4, QByteArray::fromHex("07000000"));
    // The last case declares a length of 0x1e = 30 and has exactly 30 bytes, so the frame is
    // complete and it is the checksum that fails. With fewer bytes it would be reported as a short
    // frame.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* logged;
    } cases[] = {
        {"torn", file.left(file.size() - 5), "(short frame)"},
        {"a changed byte", flipped, "(bad checksum)"},
        {"a length below 8", tooShort, "(bad length)"},
        {"nothing readable", QByteArray::fromHex("1e000000") + QByteArray(26, '\x21'),
         "(bad checksum at offset 0;"},
    };
    RecoveryLog log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.messages.clear();
        writeFile("words", c.bytes);
        reopen()->close();
        // Exactly one message for an opening: a second one would mean that the damage was reported
        // twice or that the closing logged something.
        ASSERT_EQ(log.messages.size(), 1) << log.messages.join('\n').toStdString();
        EXPECT_TRUE(log.messages.first().contains(QLatin1String(c.logged)))
            << log.messages.first().toStdString();
    }
}

}  // namespace
