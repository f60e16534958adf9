/*
 * Supplies the store benchmarks with repeatable data, a temporary store and a raw reading speed to
 * compare with. Words are built from fixed lists by a seeded generator, so equal arguments give
 * equal names and descriptions. The store home ties the box store's set-up and teardown to the
 * life of a temporary folder, while the decrypting reader bypasses the store and goes straight to
 * the file.
 */
#include "support/bench_words.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "database/box_store_instance.h"

namespace bench {
namespace {
// Picks go by position and list size, so adding, removing or reordering entries here or in kFiller
// changes the generated words and the box sizes measured.
const QStringList kSyllables = {"دا", "رو", "کا", "نی", "سی", "تو", "مر", "زه", "پا", "لو",
                                "فن", "گی", "شا", "بر", "خو", "ذا", "قل", "عص", "هی", "جو",
                                "چه", "وا", "یس", "ژن", "طب", "ظر", "غد", "ثم"};
const QStringList kFiller = {"بیماری", "درمان",
                             "عفونت",  "التهاب",
                             "مزمن",   "حاد",
                             "دارو",   "بافت",
                             "سلول",   "خون",
                             "قلب",    "ریه",
                             "کلیه",   "علائم",
                             "شدید",   "ناشی",
                             "از",     "که",
                             "در",     "با",
                             "برای",   "آنتی‌بیوتیک",
                             "ویروس",  "باکتری"};
}  // namespace

Category makeCategory(qint64 id) {
    Category c;
    c.id = id;
    c.title = QStringLiteral("قلب و عروق");
    c.description = QStringLiteral("واژه‌های بیماری‌های قلب و عروق");
    c.priority = 1;
    c.hasChild = false;
    c.isVisible = true;
    c.photo = QStringLiteral("https://example.test/media/categories/heart.png");
    c.contentUpdatedAt = QStringLiteral("2026-11-30 10:20:30.123456");
    c.createdAt = QStringLiteral("2026-01-01T00:00:00Z");
    return c;
}

QList<Dictionary> makeWords(const Category& category, int count, unsigned seed,
                            int descriptionWords) {
    std::mt19937 rng(seed);
    // A plain remainder keeps the picks the same across standard libraries, which a standard
    // distribution would not promise; its slight bias does not matter here.
    auto pick = [&rng](const QStringList& list) {
        return list[static_cast<int>(rng() % static_cast<unsigned>(list.size()))];
    };
    User author;
    author.id = 5;
    author.firstName = QStringLiteral("مریم");
    author.lastName = QStringLiteral("احمدی");
    const SharedRecord<User> sharedAuthor(author);
    const SharedRecord<Category> sharedCategory(category);
    QList<Dictionary> words;
    words.reserve(count);
    for (int i = 0; i < count; ++i) {
        Dictionary d;
        // Ids run from 1 to count without gaps, so a benchmark can name a word by number, such as
        // 50000 out of 100,000.
        d.id = i + 1;
        QString name;
        // The remainder is 0, 1 or 2, which gives 2 to 4 syllables.
        const int syllables = 2 + static_cast<int>(rng() % 3);
        for (int s = 0; s < syllables; ++s) {
            name += pick(kSyllables);
        }
        d.name = name;
        QString description;
        for (int w = 0; w < descriptionWords; ++w) {
            description += pick(kFiller) + QLatin1Char(' ');
        }
        // Drops the space left after the last filler word; with no words asked the description is
        // empty.
        d.description = description.trimmed();
        d.createdAt = QStringLiteral("2026-02-03T04:05:06Z");
        d.isVisible = true;
        d.user = sharedAuthor;
        d.category = sharedCategory;
        words.append(std::move(d));
    }
    return words;
}

StoreHome::StoreHome() {
    Boxes::setUp(dir_.path(), kKey);
}

// The body runs before dir_ is destroyed, so the store is torn down while its folder still exists.
StoreHome::~StoreHome() {
    Boxes::tearDown();
}

qint64 streamAndDecrypt(const QString& path) {
    constexpr std::size_t kPiece = 1 << 20;
    // Allocated at the first call and kept, so later rounds do not time the allocation; calls must
    // not overlap, as they share it.
    static const std::unique_ptr<unsigned char[]> buffer(new unsigned char[kPiece]);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) {
        return 0;
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    // The key text is 32 Latin-1 characters, exactly the 32 bytes AES-256 reads from this pointer.
    const QByteArray key = kKey.toLatin1();
    unsigned char iv[16] = {};
    EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.constData()), iv);
    // Without padding, each update writes out all the whole blocks it was given instead of holding
    // the last one back, so output lines up with input in the shared buffer and no final call is
    // needed.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kPiece);
        // End of file and a read error both stop here, and the total covers what was read until
        // then.
        if (n <= 0) {
            break;
        }
        total += n;
        // CBC works on 16-byte blocks, so a read of 100 bytes decrypts 96, though all 100 count in
        // the total.
        const int usable = static_cast<int>(n / 16 * 16);
        int len = 0;
        EVP_DecryptUpdate(ctx.get(), buffer.get(), &len, buffer.get(), usable);
        benchmark::DoNotOptimize(buffer.get());
    }
    ::close(fd);
    return total;
}

}  // namespace bench
