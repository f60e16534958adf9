/*
 * Builds and takes apart box files by hand, using OpenSSL and zlib directly, so that tests can
 * hold the store against bytes its own cipher did not make. The frame helpers share one layout: a
 * four-byte little-endian length that counts the whole frame, the key bytes, the value section,
 * and a four-byte checksum. The fixture keeps a store over a temporary folder, and a test can drop
 * that store, change a file's bytes and open the box again with a new one.
 */
#include "box_test_support.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "database/box_store/box_cipher.h"
#include "database/box_store/record_fields.h"
#include "database/box_store/value_reader.h"
#include "database/box_store/value_writer.h"

namespace box_store::testing {

// The count comes first and matches the three fields after it. The indexes are the ones readRecord
// asks for, so both methods must change together.
void NoteAdapter::writeRecord(const Note& note, ValueWriter& out) const {
    out.writeFieldCount(3);
    out.writeField(0, note.id);
    out.writeField(1, note.title);
    out.writeField(2, note.parent);
}

std::shared_ptr<Note> NoteAdapter::readRecord(ValueReader& in) const {
    const RecordFields fields = RecordFields::read(in);
    auto note = std::make_shared<Note>();
    note->id = fields.integer(0);
    note->title = fields.string(1);
    note->parent = fields.record<Note>(2);
    return note;
}

std::shared_ptr<Note> makeNote(std::int64_t id, const QString& title,
                               std::shared_ptr<Note> parent) {
    auto note = std::make_shared<Note>();
    note->id = id;
    note->title = title;
    note->parent = std::move(parent);
    return note;
}

namespace {
// Reads four bytes, lowest first: 2d 00 00 00 gives 45. They are read as unsigned, since a byte
// above 127 would otherwise be sign-extended and spoil the higher bits. The caller makes sure that
// four bytes are there.
std::uint32_t u32At(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
// The inverse of u32At: 13 becomes 0d 00 00 00.
QByteArray u32Bytes(std::uint32_t v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i) {
        b[i] = char(v >> (8 * i));
    }
    return b;
}
const unsigned char* testKeyBytes() {
    // The array is static because the returned pointer must stay valid after the call. One byte
    // per character makes the 32 bytes that AES-256 takes as its key.
    static const QByteArray key = kTestKey.toLatin1();
    return reinterpret_cast<const unsigned char*>(key.constData());
}
}  // namespace

std::vector<FrameSpan> frameSpans(const QByteArray& file) {
    std::vector<FrameSpan> spans;
    qsizetype at = 0;
    while (file.size() - at >= 4) {
        const qsizetype length = u32At(file, at);
        // A frame holds at least its length and its checksum, 8 bytes. Stopping at less also keeps
        // a length of zero from looping forever. A length that runs past the end stops the walk
        // too, and the spans found so far are returned.
        if (length < 8 || length > file.size() - at) {
            break;
        }
        spans.push_back({at, length});
        at += length;
    }
    return spans;
}

IoStatus MemorySource::readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                              std::size_t& got) const {
    got = 0;
    // The end of the request decides, even where the file has no bytes: with failingFrom_ at 10,
    // four bytes from offset 6 are read, but five fail. A failed read leaves got at 0.
    if (offset + out.size() > failingFrom_) {
        return IoStatus(EIO);
    }
    if (offset < std::uint64_t(bytes_.size())) {
        // A read across the end is short but succeeds: of 10 bytes, four asked for at offset 8
        // give 2. From the end onwards got stays 0.
        got = std::min<std::size_t>(out.size(), std::size_t(bytes_.size()) - offset);
        std::memcpy(out.data(), bytes_.constData() + offset, got);
    }
    return {};
}

void reseal(QByteArray& file, qsizetype offset) {
    const qsizetype length = u32At(file, offset);
    // The checksum starts from the key's checksum instead of 0 and covers all but its own four
    // bytes, the length field included. That length is taken from the frame, so it must be right
    // before this call.
    const uLong crc =
        ::crc32(kTestKeyChecksum, reinterpret_cast<const Bytef*>(file.constData() + offset),
                uInt(length - 4));
    file.replace(offset + length - 4, 4, u32Bytes(std::uint32_t(crc)));
}

QByteArray intKeyBytes(std::uint32_t key) {
    // A zero byte marks an integer key, and the number follows: 7 becomes 00 07 00 00 00.
    return QByteArray(1, 0) + u32Bytes(key);
}

QByteArray sealedFrame(const QByteArray& key, const QByteArray& valueSection) {
    // The two fours are the length field and the checksum. A five-byte integer key with an empty
    // value section gives 4 + 5 + 0 + 4 = 13.
    const std::uint32_t length = std::uint32_t(4 + key.size() + valueSection.size() + 4);
    // The four zero bytes at the end only hold the place of the checksum, which reseal writes over
    // them.
    QByteArray frame = u32Bytes(length) + key + valueSection + QByteArray(4, 0);
    reseal(frame, 0);
    return frame;
}

// Returns the 16-byte IV followed by the ciphertext. The IV is fixed, so equal plaintexts give
// equal sections. Without padding, the plaintext must be a multiple of 16 bytes.
static QByteArray encrypt(const QByteArray& plaintext, bool pad) {
    const QByteArray iv(16, '\x5a');
    QByteArray out(plaintext.size() + 32, 0);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    int m = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, testKeyBytes(),
                       reinterpret_cast<const unsigned char*>(iv.constData()));
    EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(plaintext.constData()),
                      int(plaintext.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(n + m);
    return iv + out;
}

QByteArray encryptedSection(const QByteArray& plaintext) {
    return encrypt(plaintext, true);
}
QByteArray encryptedSectionNoPadding(const QByteArray& blocks) {
    return encrypt(blocks, false);
}

// The first 16 bytes of the section are the IV, so it must be at least that long. If the padding
// does not check out, a marker text comes back, which a failed comparison then prints.
QByteArray decryptSection(const QByteArray& section) {
    QByteArray out(section.size(), 0);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    int m = 0;
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, testKeyBytes(),
                       reinterpret_cast<const unsigned char*>(section.constData()));
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(section.constData() + 16),
                      int(section.size() - 16));
    const bool ok =
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &m) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        return QByteArray("<bad padding>");
    }
    out.resize(n + m);
    return out;
}

void BoxStoreTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    store_ = makeStore(home());
}

void BoxStoreTest::TearDown() {
    store_.reset();
}

std::unique_ptr<BoxStore> BoxStoreTest::makeStore(const QString& home) {
    auto store = std::make_unique<BoxStore>(home);
    // Adapters belong to a store, so each new one gets its own, including those made by
    // resetStore.
    store->registerAdapter(kNoteTypeId, std::make_unique<NoteAdapter>());
    return store;
}

QString BoxStoreTest::filePath(const QString& name, const char* extension) const {
    return QDir(home()).filePath(name + QString::fromLatin1(extension));
}

QByteArray BoxStoreTest::readFile(const QString& name, const char* extension) const {
    QFile file(filePath(name, extension));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

void BoxStoreTest::writeFile(const QString& name, const QByteArray& bytes,
                             const char* extension) const {
    QFile file(filePath(name, extension));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

bool BoxStoreTest::exists(const QString& name, const char* extension) const {
    return QFile::exists(filePath(name, extension));
}

std::shared_ptr<Box> BoxStoreTest::open(const QString& name) {
    return store_->open(name, kTestKey);
}

void BoxStoreTest::resetStore() {
    // Without this line the new store would be built over the same folder while the old one still
    // existed, since the assignment destroys the old one last.
    store_.reset();
    store_ = makeStore(home());
}

std::shared_ptr<Box> BoxStoreTest::reopen(const QString& name) {
    resetStore();
    return open(name);
}

QStringList stringValues(const Box& box) {
    QStringList out;
    for (const BoxValue& value : box.values()) {
        const QString* s = value.get<QString>();
        // A value of another type leaves a marker in its place, so the positions still match those
        // of the box's values.
        out.append(s ? *s : QStringLiteral("<not a string>"));
    }
    return out;
}

}  // namespace box_store::testing
