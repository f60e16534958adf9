/*
 * Checks a registry that holds one shared object per type, either built by a factory on the first
 * lookup or handed over ready-made. Counter counts its own constructions, which tells a shared
 * object from a second one, and Dependent keeps the address it was given for comparison with a
 * later lookup.
 */
#include <gtest/gtest.h>

#include "core/service_locator.h"

namespace {

struct Counter {
    static inline int built = 0;
    Counter() { ++built; }
};
struct Dependent {
    explicit Dependent(Counter& c) : counter(&c) {}
    Counter* counter;
};
struct Config {
    int fontSize;
};

class ServiceLocatorTest : public ::testing::Test {
  protected:
    // The count is static and outlives the fixture, so without this reset the expected 0 and 1
    // would depend on which tests ran earlier in the process.
    void SetUp() override { Counter::built = 0; }
    void TearDown() override { locator.reset(); }
    ServiceLocator locator;
};

TEST_F(ServiceLocatorTest, LazyEntryIsBuiltOnFirstLookupAndSharedAfter) {
    locator.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });
    EXPECT_EQ(Counter::built, 0);
    EXPECT_FALSE(locator.isBuilt<Counter>());
    Counter* first = &locator.get<Counter>();
    Counter* second = &locator.get<Counter>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Counter::built, 1);
}

TEST_F(ServiceLocatorTest, FactoryMayLookUpAnotherEntry) {
    locator.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });
    // This factory runs inside get<Dependent>(), so its lookup of Counter is nested in another
    // lookup and builds Counter on the way.
    locator.registerLazySingleton<Dependent>(
        [this] { return std::make_shared<Dependent>(locator.get<Counter>()); });
    EXPECT_EQ(locator.get<Dependent>().counter, &locator.get<Counter>());
    EXPECT_EQ(Counter::built, 1);
}

TEST_F(ServiceLocatorTest, RunTimeEntryCanBeReplaced) {
    locator.registerSingleton(std::make_shared<Config>(Config{17}));
    EXPECT_EQ(locator.get<Config>().fontSize, 17);
    // A type already registered is refused with an exception; it must be unregistered before
    // another object can take its place.
    EXPECT_THROW(locator.registerSingleton(std::make_shared<Config>(Config{20})), std::logic_error);
    locator.unregister<Config>();
    EXPECT_FALSE(locator.isRegistered<Config>());
    locator.registerSingleton(std::make_shared<Config>(Config{22}));
    EXPECT_EQ(locator.get<Config>().fontSize, 22);
}

TEST_F(ServiceLocatorTest, KeepsRegistrationOrderAndRefusesUnknownTypes) {
    locator.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });
    locator.registerSingleton(std::make_shared<Config>(Config{17}));
    ASSERT_EQ(locator.registrationOrder().size(), 2u);
    // Counter comes first although it has not been built: the order is that of registration, not
    // of construction.
    EXPECT_EQ(locator.registrationOrder()[0], std::type_index(typeid(Counter)));
    EXPECT_EQ(locator.registrationOrder()[1], std::type_index(typeid(Config)));
    EXPECT_THROW(locator.get<Dependent>(), std::logic_error);
}

}  // namespace
