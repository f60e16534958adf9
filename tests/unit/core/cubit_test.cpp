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
