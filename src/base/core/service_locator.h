#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Process-wide registry of shared services, one instance per type.
//
// Lazy entries are built by their factory on the first lookup; every later
// lookup answers the same object. Plain entries are registered already built
// and can be replaced (unregister, then register again).
class ServiceLocator {
  public:
    static ServiceLocator& instance();

    template <class T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> factory) {
        Entry& entry = add(typeid(T));
        entry.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
    }

    template <class T>
    void registerSingleton(std::shared_ptr<T> object) {
        add(typeid(T)).object = std::move(object);
    }

    template <class T>
    bool isRegistered() const {
        return entries_.count(typeid(T)) != 0;
    }

    template <class T>
    void unregister() {
        remove(typeid(T));
    }

    template <class T>
    T& get() {
        return *static_cast<T*>(resolve(typeid(T)).get());
    }

    template <class T>
    std::shared_ptr<T> getShared() {
        return std::static_pointer_cast<T>(resolve(typeid(T)));
    }

    // Whether the entry for T has been built yet (lazy entries start unbuilt).
    template <class T>
    bool isBuilt() const {
        auto it = entries_.find(typeid(T));
        return it != entries_.end() && it->second.object != nullptr;
    }

    // Types in the order they were registered.
    const std::vector<std::type_index>& registrationOrder() const { return order_; }

    // Drops every entry, newest first. Called before the application object
    // goes away, and between tests.
    void reset();

  private:
    struct Entry {
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> object;
    };

    Entry& add(std::type_index type);
    void remove(std::type_index type);
    std::shared_ptr<void> resolve(std::type_index type);

    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::type_index> order_;
};

// Shorthand used across the program: sl<UserDatabase>().
template <class T>
T& sl() {
    return ServiceLocator::instance().get<T>();
}
