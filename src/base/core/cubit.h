#pragma once

#include <QObject>
#include <utility>

// Carries the change signal for every state holder (moc cannot handle the template).
class CubitBase : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  Q_SIGNALS:
    // Sent on every emission, equal to the previous state or not.
    void stateChanged();
};

// A state holder: the current immutable state plus a change signal. Listeners
// read state() when stateChanged() arrives. States have no value equality, so
// every emission reaches the listeners, and a repeated one acts again.
template <class State>
class Cubit : public CubitBase {
  public:
    explicit Cubit(State initial, QObject* parent = nullptr)
        : CubitBase(parent), state_(std::move(initial)) {}

    const State& state() const { return state_; }

  protected:
    void emitState(State next) {
        state_ = std::move(next);
        Q_EMIT stateChanged();
    }
    // For the few changes made in place, without an emission: listeners see
    // them the next time they read the state.
    State& mutableState() { return state_; }

  private:
    State state_;
};
