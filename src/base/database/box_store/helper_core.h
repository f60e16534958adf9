#pragma once

#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace box_store {

// Where a helper thread of the frame walk runs at first. Linux puts a new thread on the core
// of the thread that started it and moves it only when it next balances the load, some
// milliseconds later: meanwhile the two threads share one core. So the helper is started
// off that core, on the others the process may use, and takes them all back when its first
// work comes. Elsewhere nothing is done.
class HelperCore {
  public:
    // Right after `helper` was started, on the thread that started it.
    void keepOffThisCore(std::thread& helper);
    // On the helper, once, after keepOffThisCore() returned (its first work tells it so).
    void allowEveryCore();

  private:
#ifdef __linux__
    bool kept_ = false;
    cpu_set_t every_;
#endif
};

}  // namespace box_store
