// The frame walk over bytes held in memory: frames made by the store's own writer, damaged in
// each way a file can be, and the reason the walk gives for stopping where it does.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "box_test_support.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/frame_loader.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store/frame_writer.h"
#include "database/box_store/record_registry.h"
#include "database/box_store/value_writer.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

// Builds box frames in memory, damages them at chosen offsets and checks where and why reading
// stops. The tests first call frames(), which fills spans_ with the place of each frame written;
// offsets taken from spans_ then say where to cut, patch or flip the bytes. The result goes
// through walk(), which drives FrameReader, or through loadFrames(), which also decodes values
// into a BoxIndex. Writer and readers share one cipher, so a stop comes from the bytes or the
// source and not from a differing key.
class FrameWalk : public ::testing::Test {
  protected:
    // Frames for the keys 0 .. count-1, written by FrameWriter; the last one a tombstone of
    // key 0 when `withTombstone`.
    QByteArray frames(int count, bool withTombstone = false) {
        FrameWriter writer(cipher_);
        // spans_ describes the latest call alone; without the clear, a second call would leave
        // stale places at the front.
        spans_.clear();
        std::uint64_t at = 0;
        for (int i = 0; i < count; ++i) {
            std::vector<std::uint8_t> plaintext;
            ValueWriter(plaintext, records_).writeValue(QStringLiteral("value %1").arg(i));
            const std::uint32_t length = writer.appendValue(BoxKey(std::uint32_t(i)), plaintext);
            // The writer returns each frame's length, so the running sum gives its start: lengths
            // of 40 and 42 would give starts of 0, 40 and 82.
            spans_.push_back({qsizetype(at), qsizetype(length)});
            at += length;
        }
        if (withTombstone) {
            const std::uint32_t length = writer.appendTombstone(BoxKey(0u));
            spans_.push_back({qsizetype(at), qsizetype(length)});
        }
        const std::vector<std::uint8_t>& bytes = writer.bytes();
        // This constructor copies the bytes, which is needed because the writer that holds them is
        // destroyed on return.
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }

    struct Walked {
        std::vector<Frame> frames;  // value sections not kept
        FrameStop stop = FrameStop::endOfFile;
        std::uint64_t position = 0;
        IoStatus error;
        std::string problem;
    };
    // The claimed size is passed apart from the bytes, so a test can describe a file that ends
    // earlier than its stated size. With `failing`, reads fail from offset 0 on.
    Walked walk(const QByteArray& bytes, std::uint64_t claimed, bool failing = false) {
        const MemorySource source(bytes, failing ? 0 : MemorySource::kNeverFails);
        FrameReader reader(source, claimed, cipher_.keyChecksum());
        Walked walked;
        Frame frame;
        while (reader.next(frame)) {
            // Cleared before the frame is stored, because the reader is gone by the time a test
            // looks at the result.
            frame.valueSection = {};
            walked.frames.push_back(frame);
        }
        // The reason, position and errors are taken after next() has returned false, when the walk
        // has ended.
        walked.stop = reader.stop();
        walked.position = reader.position();
        walked.error = reader.error();
        walked.problem = reader.problem();
        return walked;
    }
    Walked walk(const QByteArray& bytes) { return walk(bytes, std::uint64_t(bytes.size())); }

    static QByteArray withLength(QByteArray bytes, qsizetype at, std::uint32_t length) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first: 0xFFFFFFF0 is stored as F0 FF FF FF. The rest of the frame, its
            // checksum included, stays as it was.
            bytes[at + i] = char(length >> (8 * i));
        }
        return bytes;
    }
    static QByteArray flipped(QByteArray bytes, qsizetype at) {
        // XOR with a nonzero mask changes the byte whatever its value, so the damage can't turn
        // out to be a no-op.
        bytes[at] = char(bytes[at] ^ 0x20);
        return bytes;
    }

    const RecordRegistry records_;
    BoxCipher cipher_{BoxCipherKey::fromString(kTestKey)};
    std::vector<FrameSpan> spans_;
};

// A walk lists frames as written, not the live entries: the tombstone is a fourth frame and gives
// key 0 a second time.
TEST_F(FrameWalk, ReadsBackWhatTheWriterWroteToTheEnd) {
    const QByteArray bytes = frames(3, true);
    const Walked walked = walk(bytes);
    EXPECT_EQ(walked.stop, FrameStop::endOfFile);
    EXPECT_EQ(walked.position, std::uint64_t(bytes.size()));
    ASSERT_EQ(walked.frames.size(), 4u);
    for (std::size_t i = 0; i < walked.frames.size(); ++i) {
        EXPECT_EQ(walked.frames[i].offset, std::uint64_t(spans_[i].offset)) << i;
        EXPECT_EQ(walked.frames[i].length, std::uint32_t(spans_[i].length)) << i;
    }
    EXPECT_EQ(*walked.frames[2].key, BoxKey(2u));
    EXPECT_EQ(*walked.frames[3].key, BoxKey(0u));

    EXPECT_EQ(walk(QByteArray()).stop, FrameStop::endOfFile);
}

// Each kind of damage, in the last of three frames: the walk keeps the two before it and
// says why it stopped.
TEST_F(FrameWalk, SaysWhyItStoppedForEachKindOfDamage) {
    const QByteArray good = frames(3);
    // Valid only after frames() has run, since that call fills spans_.
    const qsizetype last = spans_[2].offset;
    const qsizetype lastLength = spans_[2].length;
    // What a wrong length leads to depends on its value. 0 and 7 are refused as lengths; one byte
    // too many runs past the end, because nothing follows this last frame; one byte too few still
    // fits in the file and is caught by the checksum. The sealed cases replace the last frame with
    // one whose checksum matches, so the walk gets as far as decoding the key.
    const struct {
        const char* what;
        QByteArray bytes;
        FrameStop stop;
    } cases[] = {
        {"one stray byte", good.left(last) + QByteArray(1, '\x01'), FrameStop::shortFrame},
        {"length cut after 3 bytes", good.left(last + 3), FrameStop::shortFrame},
        {"frame cut in its value", good.left(last + 20), FrameStop::shortFrame},
        {"frame cut in its checksum", good.left(last + lastLength - 1), FrameStop::shortFrame},
        {"length past the end", withLength(good, last, std::uint32_t(lastLength + 1)),
         FrameStop::shortFrame},
        {"huge length", withLength(good, last, 0xFFFFFFF0u), FrameStop::shortFrame},
        {"length 0", withLength(good, last, 0), FrameStop::badLength},
        {"length 7", withLength(good, last, 7), FrameStop::badLength},
        {"length one short", withLength(good, last, std::uint32_t(lastLength - 1)),
         FrameStop::badChecksum},
        {"a byte of the key changed", flipped(good, last + 5), FrameStop::badChecksum},
        {"a byte of the value changed", flipped(good, last + 30), FrameStop::badChecksum},
        {"a byte of the checksum changed", flipped(good, last + lastLength - 2),
         FrameStop::badChecksum},
        {"sealed, unknown key type",
         good.left(last) + sealedFrame(QByteArray::fromHex("0207000000"), {}),
         FrameStop::undecodable},
        {"sealed, no key", good.left(last) + sealedFrame({}, {}), FrameStop::undecodable},
        {"sealed, string key past the frame",
         good.left(last) + sealedFrame(QByteArray::fromHex("01ff61"), {}), FrameStop::undecodable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Walked walked = walk(c.bytes);
        EXPECT_EQ(walked.stop, c.stop) << frameStopName(walked.stop);
        EXPECT_EQ(walked.frames.size(), 2u);
        // The position stays at the start of the refused frame, not at the damaged byte inside it.
        EXPECT_EQ(walked.position, std::uint64_t(last));
        EXPECT_TRUE(walked.error.ok());
        // Compares two booleans: a problem text must be there for undecodable frames and absent
        // for the other stops.
        EXPECT_EQ(walked.problem.empty(), c.stop != FrameStop::undecodable) << walked.problem;
    }
}

// A failed read is told apart from damage by its own stop and error. A source that ends early is
// judged by where it ends: between frames it is a plain end of file, inside a frame a short frame.
TEST_F(FrameWalk, FailedReadsAndShortSourcesAreNotDamage) {
    const QByteArray good = frames(2);
    const Walked failed = walk(good, std::uint64_t(good.size()), true);
    EXPECT_EQ(failed.stop, FrameStop::readFailed);
    EXPECT_EQ(failed.error, IoStatus(EIO));
    EXPECT_TRUE(failed.frames.empty());

    // A file that ends before the size it was said to have ends the walk where it ends.
    const Walked shorter = walk(good, std::uint64_t(good.size()) + 100);
    EXPECT_EQ(shorter.stop, FrameStop::endOfFile);
    EXPECT_EQ(shorter.frames.size(), 2u);
    // Emptied under the walk: it ends at the very start, with nothing cut short.
    const Walked emptied = walk(QByteArray(), 4096);
    EXPECT_EQ(emptied.stop, FrameStop::endOfFile);
    EXPECT_TRUE(emptied.frames.empty());
    // Nine bytes of the second frame remain: its four length bytes and five more, so the frame has
    // begun but is not whole.
    const Walked cut = walk(good.left(spans_[1].offset + 9), std::uint64_t(good.size()));
    EXPECT_EQ(cut.stop, FrameStop::shortFrame);
    EXPECT_EQ(cut.position, std::uint64_t(spans_[1].offset));
}

// The walk that decodes values: a frame that passed its checksum but whose value cannot be
// decoded stops it as undecodable, naming the frame, and nothing is thrown.
TEST_F(FrameWalk, LoaderCarriesTheReasonAndNamesAnUndecodableFrame) {
    const QByteArray good = frames(2, true);
    // `good` holds two values and a tombstone, and the tombstone counts as a good frame. Cutting
    // one byte tears the tombstone and leaves 2; appending a bad frame leaves all 3.
    const struct {
        const char* what;
        QByteArray bytes;
        FrameStop stop;
        std::uint64_t goodFrames;
    } cases[] = {
        {"clean", good, FrameStop::endOfFile, 3},
        {"torn", good.left(good.size() - 1), FrameStop::shortFrame, 2},
        {"unknown value type", good + sealedFrame(intKeyBytes(9), encryptedSection("\x0d")),
         FrameStop::undecodable, 3},
        {"unknown key type", good + sealedFrame(QByteArray::fromHex("0207000000"), {}),
         FrameStop::undecodable, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh index for each case, so entries loaded by one can't carry over into the next.
        BoxIndex index;
        const LoadResult loaded = loadFrames(MemorySource(c.bytes), std::uint64_t(c.bytes.size()),
                                             cipher_, records_, index);
        EXPECT_EQ(loaded.stop, c.stop) << frameStopName(loaded.stop);
        EXPECT_EQ(loaded.goodFrames, c.goodFrames);
        EXPECT_EQ(loaded.reachedEnd(), c.stop == FrameStop::endOfFile);
        if (c.stop == FrameStop::undecodable) {
            // The bad frame was appended right after `good`, so the good part ends, and the offset
            // named in the problem begins, at good.size().
            EXPECT_EQ(loaded.goodEnd, std::uint64_t(good.size()));
            EXPECT_NE(loaded.problem.find("offset " + std::to_string(good.size())),
                      std::string::npos)
                << loaded.problem;
        } else {
            // A torn file is reported through its stop reason alone, with no problem text.
            EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
        }
    }
}

}  // namespace
