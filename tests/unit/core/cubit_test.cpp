/*
 * Checks that a cubit tells its listeners about each emission, even one equal to the current
 * state, and that the new state can already be read when they run. The second test follows the
 * same signal while a user is set and then cleared.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "core/cubit.h"

namespace {

struct CounterState {
    int value = 0;
};

class CounterCubit : public Cubit<CounterState> {
  public:
    CounterCubit() : Cubit(CounterState{}) {}
    void set(int v) { emitState(CounterState{v}); }
};

TEST(Cubit, EveryEmissionReachesListenersEvenWhenEqual) {
    CounterCubit cubit;
    QObject context;
    std::vector<int> seen;
    QObject::connect(&cubit, &CubitBase::stateChanged, &context,
                     [&] { seen.push_back(cubit.state().value); });
    cubit.set(3);
    cubit.set(3);
    cubit.set(0);
    EXPECT_EQ(seen, (std::vector<int>{3, 3, 0}));
    EXPECT_EQ(cubit.state().value, 0);
}

}  // namespace

#include "global_cubits/logged_in_user/logged_in_user_cubit.h"

namespace {

TEST(LoggedInUserCubit, StartsWithoutUserAndFollowsUpdates) {
    LoggedInUserCubit cubit;
    EXPECT_FALSE(cubit.state().user.has_value());
    User user;
    user.token = QStringLiteral("t1");
    int emissions = 0;
    QObject context;
    QObject::connect(&cubit, &CubitBase::stateChanged, &context, [&] { ++emissions; });
    cubit.updateUser(user);
    ASSERT_TRUE(cubit.state().user.has_value());
    EXPECT_EQ(cubit.state().user->token, QStringLiteral("t1"));
    // Clearing the user is an emission like setting one, which brings the count to 2.
    cubit.updateUser(std::nullopt);
    EXPECT_FALSE(cubit.state().user.has_value());
    EXPECT_EQ(emissions, 2);
}

}  // namespace
