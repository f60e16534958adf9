// Shared objects made from an arena live and die as shared objects made anywhere else: they
// outlive the arena, go in any order and on any thread, and every block goes back when its
// last object does (the sanitizer build reports a block kept or freed twice).
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "core/object_arena.h"

namespace {

struct alignas(16) Item {
    explicit Item(int n) : number(n), text(QString::number(n)) {}
    int number;
    QString text;
};

std::vector<std::shared_ptr<Item>> makeItems(int count) {
    std::vector<std::shared_ptr<Item>> items;
    ObjectArena arena;
    for (int i = 0; i < count; ++i) {
        items.push_back(std::allocate_shared<Item>(arena.allocatorFor<Item>(), i));
    }
    return items;
}

}  // namespace

TEST(ObjectArena, ObjectsOutliveTheArenaAndGoInAnyOrder) {
    std::vector<std::shared_ptr<Item>> items = makeItems(5000);  // many blocks
    for (int i = 0; i < int(items.size()); ++i) {
        ASSERT_EQ(items[std::size_t(i)]->number, i);
        EXPECT_EQ(items[std::size_t(i)]->text, QString::number(i));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(items[std::size_t(i)].get()) % 16, 0u);
    }
    std::shuffle(items.begin(), items.end(), std::mt19937(7));
    // One kept alone keeps its block; the rest go.
    std::shared_ptr<Item> kept = items[100];
    items.clear();
    EXPECT_EQ(kept->text, QString::number(kept->number));
}

TEST(ObjectArena, ObjectsGoOnOtherThreads) {
    std::vector<std::shared_ptr<Item>> items = makeItems(20000);
    std::vector<std::shared_ptr<Item>> odd;
    std::vector<std::shared_ptr<Item>> even;
    for (std::size_t i = 0; i < items.size(); ++i) {
        (i % 2 ? odd : even).push_back(std::move(items[i]));
    }
    std::thread first([&odd] { odd.clear(); });
    std::thread second([&even] { even.clear(); });
    first.join();
    second.join();
    EXPECT_TRUE(odd.empty() && even.empty());
}
