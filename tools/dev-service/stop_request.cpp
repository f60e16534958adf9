#include "stop_request.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

namespace StopRequest {

void watchPlatformRequests(std::function<void()> stop);

void watch(std::function<void()> stop, bool alsoAtInputEnd) {
    // Whichever request comes first stops the service; later ones find it done.
    auto once = std::make_shared<std::once_flag>();
    auto stopOnce = [once, stop = std::move(stop)] { std::call_once(*once, stop); };
    if (alsoAtInputEnd) {
        std::thread([stopOnce] {
            while (std::fgetc(stdin) != EOF) {
            }
            stopOnce();
        }).detach();
    }
    watchPlatformRequests(stopOnce);
}

}  // namespace StopRequest
