#include "core/service_locator.h"

#include <algorithm>
#include <string>

ServiceLocator& ServiceLocator::instance() {
    static ServiceLocator locator;
    return locator;
}

ServiceLocator::Entry& ServiceLocator::add(std::type_index type) {
    if (entries_.count(type) != 0) {
        throw std::logic_error(std::string("service already registered: ") + type.name());
    }
    order_.push_back(type);
    return entries_[type];
}

void ServiceLocator::remove(std::type_index type) {
    entries_.erase(type);
    order_.erase(std::remove(order_.begin(), order_.end(), type), order_.end());
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type) {
    auto it = entries_.find(type);
    if (it == entries_.end()) {
        throw std::logic_error(std::string("service not registered: ") + type.name());
    }
    Entry& entry = it->second;
    if (!entry.object) {
        // The factory may itself look up other services; the entry stays put
        // because the map is not changed by a lookup.
        auto object = entry.factory();
        entries_.find(type)->second.object = std::move(object);
    }
    return entries_.find(type)->second.object;
}

void ServiceLocator::reset() {
    // Newest first, so that a service built from an older one goes before it.
    while (!order_.empty()) {
        const std::type_index type = order_.back();
        order_.pop_back();
        auto node = entries_.extract(type);
        node.mapped().object.reset();
    }
    entries_.clear();
}
