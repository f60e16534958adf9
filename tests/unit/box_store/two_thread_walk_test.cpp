// The walk that decodes frames on two threads against the one-thread walk, over the same
// bytes: clean files several read buffers long, and each kind of damage placed in either
// thread's share, at the seams between buffers and in the frame larger than a buffer.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "box_test_support.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/frame_loader.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store/frame_writer.h"
#include "database/box_store/record_placement.h"
#include "database/box_store/record_registry.h"
#include "database/box_store/value_writer.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

constexpr std::size_t kBuffer = FrameReader::kBufferSize;

class TwoThreadWalk : public ::testing::Test {
  protected:
    TwoThreadWalk() { records_.registerAdapter(kNoteTypeId, std::make_unique<NoteAdapter>()); }

    // About 3.5 buffers of frames of uneven lengths: notes sharing nested parents, strings,
    // string keys, values replaced and keys deleted, and one value larger than a buffer.
    QByteArray mixedFile() {
        FrameWriter writer(cipher_);
        std::mt19937 random(7);
        const auto parents =
            std::vector{makeNote(1, QStringLiteral("ریشه")), makeNote(2, QStringLiteral("شاخه"))};
        for (std::uint32_t i = 0; writer.bytes().size() < 3 * kBuffer + kBuffer / 2; ++i) {
            BoxValue value;
            switch (random() % 4) {
                case 0:
                    value = BoxValue(
                        makeNote(i, QString(int(random() % 500), QChar(u'ب')), parents[i % 2]));
                    break;
                case 1:
                    value = BoxValue(QString(int(random() % 2000), QChar(u'a' + i % 26)));
                    break;
                case 2:
                    value = BoxValue(std::int64_t(i) * 1000);
                    break;
                default:
                    writer.appendTombstone(BoxKey(std::uint32_t(random() % (i + 1))));
                    continue;
            }
            const BoxKey key = i % 9 == 0 ? BoxKey(QStringLiteral("کلید %1").arg(i % 50))
                                          : BoxKey(std::uint32_t(random() % (i + 1) + i / 2));
            append(writer, key, value);
            if (i == 1500) {
                append(writer, BoxKey(QStringLiteral("بزرگ")),
                       BoxValue(QString(int(kBuffer) + 100'000, QChar(u'h'))));
            }
        }
        const std::vector<std::uint8_t>& bytes = writer.bytes();
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }

    void append(FrameWriter& writer, const BoxKey& key, const BoxValue& value) {
        std::vector<std::uint8_t> plaintext;
        ValueWriter(plaintext, records_).writeValue(value);
        writer.appendValue(key, plaintext);
    }

    std::vector<std::uint8_t> encoded(const BoxValue& value) {
        std::vector<std::uint8_t> out;
        ValueWriter(out, records_).writeValue(value);
        return out;
    }

    // Walks `bytes` both ways, keeping and dropping the values, and expects the same.
    void expectSameWalks(const QByteArray& bytes, std::uint64_t claimed,
                         std::uint64_t failingFrom = MemorySource::kNeverFails) {
        for (const LoadedValues values : {LoadedValues::kept, LoadedValues::dropped}) {
            expectSameWalks(bytes, claimed, failingFrom, values);
        }
    }
    void expectSameWalks(const QByteArray& bytes) {
        expectSameWalks(bytes, std::uint64_t(bytes.size()));
    }
    void expectSameWalks(const QByteArray& bytes, std::uint64_t claimed, std::uint64_t failingFrom,
                         LoadedValues values) {
        const MemorySource source(bytes, failingFrom);
        {
            SCOPED_TRACE(values == LoadedValues::kept ? "values kept" : "values dropped");
            BoxIndex oneIndex;
            BoxIndex twoIndex;
            const QString& box = lastingBoxName(QStringLiteral("walked"));
            oneIndex.placeRecordsIn(box);
            twoIndex.placeRecordsIn(box);
            const LoadResult one =
                loadFrames(source, claimed, cipher_, records_, oneIndex, values, WalkThreads::one);
            const LoadResult two =
                loadFrames(source, claimed, cipher_, records_, twoIndex, values, WalkThreads::two);
            EXPECT_EQ(two.stop, one.stop)
                << frameStopName(two.stop) << " against " << frameStopName(one.stop);
            EXPECT_EQ(two.goodFrames, one.goodFrames);
            EXPECT_EQ(two.goodEnd, one.goodEnd);
            EXPECT_EQ(two.deletedCount, one.deletedCount);
            EXPECT_EQ(two.autoIncrement, one.autoIncrement);
            EXPECT_EQ(two.fileSize, one.fileSize);
            EXPECT_EQ(two.readError, one.readError);
            EXPECT_EQ(two.problem, one.problem);
            ASSERT_EQ(twoIndex.size(), oneIndex.size());
            for (std::size_t i = 0; i < oneIndex.size(); ++i) {
                const IndexEntry& a = oneIndex.at(i);
                const IndexEntry& b = twoIndex.at(i);
                ASSERT_TRUE(b.key == a.key) << i;
                ASSERT_EQ(b.offset, a.offset) << i;
                ASSERT_EQ(b.length, a.length) << i;
                ASSERT_EQ(encoded(b.value), encoded(a.value)) << i;
                // Each walk told every record it kept its box and key.
                for (const BoxValue* value : {&a.value, &b.value}) {
                    if (const auto* record = value->get<std::shared_ptr<BoxRecord>>()) {
                        ASSERT_EQ((*record)->boxName(), QStringLiteral("walked")) << i;
                        ASSERT_TRUE((*record)->boxKey() == a.key) << i;
                    }
                }
            }
        }
    }

    RecordRegistry records_;
    BoxCipher cipher_{BoxCipherKey::fromString(kTestKey)};
};

QByteArray withLength(QByteArray bytes, qsizetype at, std::uint32_t length) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = char(length >> (8 * i));
    }
    return bytes;
}

QByteArray flipped(QByteArray bytes, qsizetype at) {
    bytes[at] = char(bytes[at] ^ 0x20);
    return bytes;
}

// The first frame that does not lie whole in the first buffer.
std::size_t frameAcrossFirstBuffer(const std::vector<FrameSpan>& spans) {
    std::size_t k = 0;
    while (spans[k].offset + spans[k].length <= qsizetype(kBuffer)) {
        ++k;
    }
    return k;
}

TEST_F(TwoThreadWalk, CleanFilesOfEverySizeReadTheSame) {
    const QByteArray file = mixedFile();
    const std::vector<FrameSpan> spans = frameSpans(file);
    ASSERT_EQ(spans.back().offset + spans.back().length, file.size());
    expectSameWalks(file);
    expectSameWalks(QByteArray());
    // A single frame, and files ending after a few frames: one share left empty.
    for (std::size_t frames : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(40)}) {
        SCOPED_TRACE(frames);
        expectSameWalks(file.left(spans[frames].offset));
    }
    // A file shorter than it was said to be.
    expectSameWalks(file, std::uint64_t(file.size()) + 5000);
}

// Damage in frame k: the first frames, frames in either share of the first buffer, the frames
// either side of its end, the frame larger than a buffer (a buffer of its own) and its
// neighbours, and the last frames.
TEST_F(TwoThreadWalk, EachKindOfDamageStopsBothWalksAtTheSameFrame) {
    const QByteArray file = mixedFile();
    const std::vector<FrameSpan> spans = frameSpans(file);
    const std::size_t seam = frameAcrossFirstBuffer(spans);
    std::size_t huge = 0;
    while (spans[huge].length <= qsizetype(kBuffer)) {
        ++huge;
    }
    const std::size_t last = spans.size() - 1;
    const std::size_t chosen[] = {0,        1,        seam / 4, seam / 2 + 1, seam - 1, seam,
                                  seam + 1, huge - 1, huge,     huge + 1,     last - 1, last};
    const QByteArray undecodableValue =
        sealedFrame(intKeyBytes(9), encryptedSection(QByteArray::fromHex("0401000000ff")));
    const QByteArray undecodableKey = sealedFrame(QByteArray::fromHex("0207000000"), {});
    for (const std::size_t k : chosen) {
        const qsizetype at = spans[k].offset;
        const qsizetype length = spans[k].length;
        const struct {
            const char* what;
            QByteArray bytes;
        } cases[] = {
            {"torn inside", file.left(at + length / 2)},
            {"torn in its length", file.left(at + 2)},
            {"a byte of the value changed", flipped(file, at + length - 10)},
            {"a byte of the key changed", flipped(file, at + 5)},
            {"length below 8", withLength(file, at, 5)},
            {"length one short", withLength(file, at, std::uint32_t(length - 1))},
            {"length past the end", withLength(file, at, 0xFFFFFF00u)},
            {"an undecodable value before it", file.left(at) + undecodableValue + file.mid(at)},
            {"an unknown key type before it", file.left(at) + undecodableKey + file.mid(at)},
        };
        // The values kept or dropped in turn: both stop alike (the clean walks try both).
        const LoadedValues values = k % 2 ? LoadedValues::dropped : LoadedValues::kept;
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "frame " << k << ": " << c.what);
            expectSameWalks(c.bytes, std::uint64_t(c.bytes.size()), MemorySource::kNeverFails,
                            values);
        }
        SCOPED_TRACE(::testing::Message() << "frame " << k << ": reads fail from there on");
        expectSameWalks(file, std::uint64_t(file.size()), std::uint64_t(at + length / 2), values);
    }
}

// The two-thread walk reads the next buffer while the frames of this one are decoded: a read
// of it that fails, or a file that ends early there, counts only when the walk gets that far.
TEST_F(TwoThreadWalk, WhatIsReadAheadCountsOnlyWhenTheWalkGetsThere) {
    const QByteArray file = mixedFile();
    const std::vector<FrameSpan> spans = frameSpans(file);
    const std::size_t seam = frameAcrossFirstBuffer(spans);
    const std::uint64_t inSecondBuffer = kBuffer + kBuffer / 3;
    for (const std::size_t k : {std::size_t(0), seam / 2, seam - 1}) {
        SCOPED_TRACE(::testing::Message() << "damage in frame " << k);
        const QByteArray damaged = flipped(file, spans[k].offset + spans[k].length - 10);
        expectSameWalks(damaged, std::uint64_t(damaged.size()), inSecondBuffer);
        // Said to be longer than it is, the damaged file and one cut in the second buffer.
        expectSameWalks(damaged, std::uint64_t(damaged.size()) + kBuffer);
        expectSameWalks(damaged.left(qsizetype(inSecondBuffer)), std::uint64_t(damaged.size()));
    }
    // Undamaged: the walk reaches the failed read and the early end.
    expectSameWalks(file, std::uint64_t(file.size()), inSecondBuffer);
    expectSameWalks(file.left(qsizetype(inSecondBuffer)), std::uint64_t(file.size()));
}

// The two-thread walk takes the places of the frames found as the next piece was read ahead:
// they must be the very places, call by call, that the walk finds without reading ahead,
// around damage and early ends in that piece too.
TEST_F(TwoThreadWalk, PlacesFoundAheadAreTheOnesFoundWithout) {
    const QByteArray file = mixedFile();
    const std::vector<FrameSpan> spans = frameSpans(file);
    const std::size_t seam = frameAcrossFirstBuffer(spans);
    const qsizetype second = spans[seam + 1].offset;
    const struct {
        const char* what;
        QByteArray bytes;
        std::uint64_t claimed;
        std::uint64_t failingFrom;
    } cases[] = {
        {"clean", file, std::uint64_t(file.size()), MemorySource::kNeverFails},
        {"the piece's first length below 8", withLength(file, spans[seam].offset, 5),
         std::uint64_t(file.size()), MemorySource::kNeverFails},
        {"its second length below 8", withLength(file, second, 5), std::uint64_t(file.size()),
         MemorySource::kNeverFails},
        {"its second length past the end", withLength(file, second, 0xFFFFFF00u),
         std::uint64_t(file.size()), MemorySource::kNeverFails},
        {"its second frame one byte long", withLength(file, second, spans[seam + 1].length + 1),
         std::uint64_t(file.size()), MemorySource::kNeverFails},
        {"said to be longer", file, std::uint64_t(file.size()) + kBuffer,
         MemorySource::kNeverFails},
        {"cut in the piece", file.left(second + 3), std::uint64_t(file.size()),
         MemorySource::kNeverFails},
        {"reads failing in the piece", file, std::uint64_t(file.size()),
         std::uint64_t(second + 100)},
    };
    using Places = std::vector<std::pair<std::uint64_t, std::uint32_t>>;
    const auto walk = [this](const MemorySource& source, std::uint64_t claimed, bool ahead) {
        FrameReader reader(source, claimed, cipher_.keyChecksum());
        std::vector<Places> calls;
        std::vector<FramePlace> places;
        while (reader.nextPlaces(places)) {
            Places& call = calls.emplace_back();
            for (const FramePlace& p : places) {
                call.emplace_back(p.offset, p.length);
            }
            if (ahead) {
                reader.readAhead();
            }
        }
        return std::tuple(calls, reader.stop(), reader.position(), reader.fileSize(),
                          reader.error());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MemorySource source(c.bytes, c.failingFrom);
        const auto without = walk(source, c.claimed, false);
        const auto with = walk(source, c.claimed, true);
        EXPECT_EQ(std::get<0>(with), std::get<0>(without));
        EXPECT_EQ(std::get<1>(with), std::get<1>(without))
            << frameStopName(std::get<1>(with)) << " against "
            << frameStopName(std::get<1>(without));
        EXPECT_EQ(std::get<2>(with), std::get<2>(without));
        EXPECT_EQ(std::get<3>(with), std::get<3>(without));
        EXPECT_EQ(std::get<4>(with), std::get<4>(without));
        // The walk got as far as the piece read ahead.
        EXPECT_GE(std::get<2>(without), std::uint64_t(spans[seam].offset));
    }
}

}  // namespace
