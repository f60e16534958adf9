/*
 * Leaves thread placement to the system: both calls do nothing here.
 */
#include "database/box_store/helper_core.h"

namespace box_store {

void HelperCore::keepOffThisCore(std::thread&) {}

void HelperCore::allowEveryCore() {}

}  // namespace box_store
