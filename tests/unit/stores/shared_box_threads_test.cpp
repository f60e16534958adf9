#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/store_error.h"
#include "database/dictionary_database.h"
#include "store_fixture.h"

namespace {

class SharedBoxThreadsTest : public StoreTest {
  protected:
    static QList<Dictionary> words(const QString& prefix, int count, const Category& category) {
        QList<Dictionary> list;
        for (int i = 0; i < count; ++i) {
            list.append(word(prefix + QString::number(i), category));
        }
        return list;
    }
};

// A download replaces a word box on a worker while the window reads the same box (word
// search reads every box on a worker too). Neither may see the other half done, fail on
// the other's lock file, or use the one open box at the same time.
TEST_F(SharedBoxThreadsTest, ReplacingOnAWorkerWhileReadingTheSameBox) {
    const Category category = this->category(7);
    const QList<Dictionary> first = words(QStringLiteral("الف"), 300, category);
    const QList<Dictionary> second = words(QStringLiteral("ب"), 500, category);

    std::atomic<bool> done{false};
    std::atomic<int> replaced{0};
    QString workerError;
    std::thread saver([&] {
        try {
            for (int round = 0; round < 12; ++round) {
                QList<Dictionary> list = round % 2 ? second : first;
                DictionaryDatabase(7).replaceAll(list);
                ++replaced;
            }
        } catch (const StoreError& e) {
            workerError = e.message();
        }
        done = true;
    });

    int reads = 0;
    QString readerError;
    while (!done || reads == 0) {
        try {
            const QList<Dictionary> seen = DictionaryDatabase(7).getAll();
            ++reads;
            if (seen.isEmpty()) {
                continue;  // before the first replacement
            }
            const QString prefix = seen.size() == 300 ? QStringLiteral("الف") : QStringLiteral("ب");
            ASSERT_TRUE(seen.size() == 300 || seen.size() == 500) << seen.size();
            for (const Dictionary& w : seen) {
                ASSERT_TRUE(w.name->startsWith(prefix)) << w.name->toStdString();
            }
        } catch (const StoreError& e) {
            readerError = e.message();
            break;
        }
    }
    saver.join();

    EXPECT_TRUE(workerError.isEmpty()) << workerError.toStdString();
    EXPECT_TRUE(readerError.isEmpty()) << readerError.toStdString();
    EXPECT_EQ(replaced.load(), 12);
    EXPECT_EQ(DictionaryDatabase(7).getAll().size(), 500);
}

}  // namespace
