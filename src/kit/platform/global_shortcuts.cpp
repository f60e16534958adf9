/*
 * Records which keys each slot holds and vets a request before the platform half acts on it. A
 * combination enters the map only after its grab succeeded, so keys() reports what is really held.
 * Presses come back through the callback given to the platform object and leave as the activated
 * signal.
 */
#include "platform/global_shortcuts.h"

#include "platform/global_shortcuts_platform.h"

GlobalShortcuts::GlobalShortcuts(QObject* parent)
    : QObject(parent),
      platform_(std::make_unique<Platform>([this](Slot slot) { Q_EMIT activated(slot); })) {}

GlobalShortcuts::~GlobalShortcuts() = default;

bool GlobalShortcuts::isAvailable() {
    return Platform::available();
}

bool GlobalShortcuts::isValid(const QKeySequence& keys) {
    if (keys.count() != 1) {
        return false;
    }
    const QKeyCombination combination = keys[0];
    const Qt::KeyboardModifiers held = combination.keyboardModifiers();
    if (!(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    return Platform::canName(combination.key());
}

GlobalShortcuts::Outcome GlobalShortcuts::set(Slot slot, const QKeySequence& keys) {
    const QKeySequence old = this->keys(slot);
    if (keys == old) {
        return Outcome::set;
    }
    // Escape is exempt because its plain key has no modifier and isValid() would refuse it.
    if (!keys.isEmpty() && slot != Slot::escape && !isValid(keys)) {
        return Outcome::invalid;
    }
    if (!keys.isEmpty() && !isAvailable()) {
        return Outcome::unavailable;
    }
    if (!old.isEmpty()) {
        platform_->release(slot);
        keys_.erase(slot);
    }
    if (keys.isEmpty()) {
        return Outcome::set;
    }
    if (platform_->grab(slot, keys[0])) {
        keys_[slot] = keys;
        return Outcome::set;
    }
    // The old keys were let go above, so they must be grabbed again; they are recorded only if
    // that works.
    if (!old.isEmpty() && platform_->grab(slot, old[0])) {
        keys_[slot] = old;
    }
    return Outcome::taken;
}

QKeySequence GlobalShortcuts::keys(Slot slot) const {
    const auto found = keys_.find(slot);
    return found == keys_.end() ? QKeySequence() : found->second;
}
