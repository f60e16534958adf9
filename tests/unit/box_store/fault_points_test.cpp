// Fault points are named on the crash worker's command line: every point has a name of its
// own that reads back as that point.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "database/box_store/fault_points.h"

using namespace box_store;

namespace {

TEST(FaultPoints, EveryPointHasItsOwnNameThatReadsBack) {
    std::set<std::string> names;
    for (int i = 0; i <= int(FaultPoint::downloadCategoryStored); ++i) {
        const auto point = FaultPoint(i);
        const std::string_view name = fault_points::name(point);
        EXPECT_EQ(fault_points::fromName(name), point) << name;
        names.emplace(name);
    }
    EXPECT_EQ(names.size(), std::size_t(FaultPoint::downloadCategoryStored) + 1);
    EXPECT_EQ(fault_points::fromName("compaction.replaced"), FaultPoint::compactionReplaced);
    EXPECT_EQ(fault_points::fromName("no.such.point"), std::nullopt);
}

}  // namespace
