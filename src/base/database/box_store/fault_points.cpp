#include "database/box_store/fault_points.h"

namespace box_store::fault_points {

namespace {
Hook& currentHook() {
    static Hook hook;
    return hook;
}
}  // namespace

void setHook(Hook hook) {
    currentHook() = std::move(hook);
}

int check(std::string_view point, const QString& boxName) {
    const Hook& hook = currentHook();
    return hook ? hook(point, boxName) : 0;
}

}  // namespace box_store::fault_points
