#include "app/setup_singletons.h"

#include "core/service_locator.h"

void setupSingletons() {
    [[maybe_unused]] ServiceLocator& locator = ServiceLocator::instance();
}
