#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "database/box_store/box_store.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store/record_adapter.h"

namespace box_store::testing {

// A test-only cipher key (32 characters).
inline const QString kTestKey = QStringLiteral("kolora-test-key-0123456789abcdef");
inline const QString kOtherKey = QStringLiteral("another-test-key-0123456789abcde");
// crc32(0, SHA-256(kTestKey)), computed independently with Python's hashlib and zlib.
inline constexpr std::uint32_t kTestKeyChecksum = 0x2f19d95c;

// A small record type with a nested record of its own type, written as a field table.
struct Note : BoxRecord {
    std::optional<std::int64_t> id;
    std::optional<QString> title;
    std::shared_ptr<Note> parent;
};
inline constexpr int kNoteTypeId = 5;

class NoteAdapter : public TypedRecordAdapter<Note> {
  protected:
    void writeRecord(const Note& note, ValueWriter& out) const override;
    std::shared_ptr<Note> readRecord(ValueReader& in) const override;
};

std::shared_ptr<Note> makeNote(std::int64_t id, const QString& title,
                               std::shared_ptr<Note> parent = nullptr);

// Where a frame sits in a box file (lengths trusted: for files the test wrote itself).
struct FrameSpan {
    qsizetype offset;
    qsizetype length;
};
std::vector<FrameSpan> frameSpans(const QByteArray& file);

// Recomputes the checksum of the frame at `offset` under the test key, so that a field
// changed behind it passes the checksum.
void reseal(QByteArray& file, qsizetype offset);
// A frame with raw key bytes and a raw value section, sealed under the test key.
QByteArray sealedFrame(const QByteArray& key, const QByteArray& valueSection);
QByteArray intKeyBytes(std::uint32_t key);
// The value section of `plaintext`, encrypted under the test key, padded properly.
QByteArray encryptedSection(const QByteArray& plaintext);
// A value section whose blocks are encrypted as given, without adding padding.
QByteArray encryptedSectionNoPadding(const QByteArray& blocks);
// The plaintext of a value section, decrypted with OpenSSL directly (padding removed).
QByteArray decryptSection(const QByteArray& section);

// A box file held in memory, as a frame walk reads it. A read that reaches the byte at
// `failingFrom` or past it fails: with 0, every read does.
class MemorySource final : public FrameSource {
  public:
    static constexpr std::uint64_t kNeverFails = ~std::uint64_t(0);

    explicit MemorySource(const QByteArray& bytes, std::uint64_t failingFrom = kNeverFails)
        : bytes_(bytes), failingFrom_(failingFrom) {}
    IoStatus readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                    std::size_t& got) const override;

  private:
    QByteArray bytes_;
    std::uint64_t failingFrom_;
};

// A store in a fresh temporary home, with the Note adapter registered.
class BoxStoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QString home() const { return dir_.path(); }
    QString filePath(const QString& name, const char* extension = ".bxf") const;
    QByteArray readFile(const QString& name, const char* extension = ".bxf") const;
    void writeFile(const QString& name, const QByteArray& bytes,
                   const char* extension = ".bxf") const;
    bool exists(const QString& name, const char* extension) const;

    std::shared_ptr<Box> open(const QString& name = QStringLiteral("words"));
    // Closes every box, drops the store, and opens the box with a fresh store.
    std::shared_ptr<Box> reopen(const QString& name = QStringLiteral("words"));
    void resetStore();

    static std::unique_ptr<BoxStore> makeStore(const QString& home);

    QTemporaryDir dir_;
    std::unique_ptr<BoxStore> store_;
};

// Reads every value of `box` as a string (for boxes that hold strings).
QStringList stringValues(const Box& box);

}  // namespace box_store::testing
