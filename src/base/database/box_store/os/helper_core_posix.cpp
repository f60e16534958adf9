/*
 * Takes the starting thread's core out of the helper's affinity mask on Linux, and later restores
 * the saved mask.
 */
#include "database/box_store/helper_core.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace box_store {

#ifdef __linux__

void HelperCore::keepOffThisCore(std::thread& helper) {
    if (sched_getaffinity(0, sizeof every_, &every_) != 0) {
        return;
    }
    cpu_set_t cores = every_;
    const int here = sched_getcpu();
    // With one allowed core, clearing it would leave an empty mask.
    if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &cores) || CPU_COUNT(&cores) < 2) {
        return;
    }
    CPU_CLR(here, &cores);
    kept_ = pthread_setaffinity_np(helper.native_handle(), sizeof cores, &cores) == 0;
}

void HelperCore::allowEveryCore() {
    if (!kept_) {
        return;
    }
    kept_ = false;
    // 0 means the calling thread, so this must run on the helper.
    sched_setaffinity(0, sizeof every_, &every_);
}

#else

void HelperCore::keepOffThisCore(std::thread&) {}

void HelperCore::allowEveryCore() {}

#endif

}  // namespace box_store
