#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <utility>

// How coroutines are written here.
//
// Starting one from synchronous code (a click, a constructor, a signal): launch(this, task),
// this being the object that starts it. The task runs at once up to its first co_await and on
// to its end; nobody waits for it.
//
// After every co_await, before touching its object, a coroutine checks the LoadTicket it took
// on entry, always in the same form:
//
//     const LoadTicket ticket(this);             // or (this, loads_): newest load wins
//     Result result = co_await std::move(fetching);
//     if (ticket.stale()) {
//         co_return;
//     }
//
// An awaited task is made in a named variable first, never as a temporary inside the co_await
// expression: GCC (12 here) destroys some temporaries of a co_await expression twice (a double free
// of a QString or a QList the task captured).
//
//     auto fetching = repository_.getSettings();
//     auto result = co_await std::move(fetching);
//
// Only awaitables that hold nothing but pointers and durations stand in the co_await itself:
// pauseFor, qCoro's signal awaiters and QCoro::sleepFor. scripts/check-rules keeps to this.

// Loads of one kind on one object; each new ticket makes the earlier ones stale.
class LoadCounter {
  public:
    LoadCounter() = default;
    LoadCounter(const LoadCounter&) = delete;
    LoadCounter& operator=(const LoadCounter&) = delete;

  private:
    friend class LoadTicket;
    quint64 issued_ = 0;
};

// Taken by a coroutine when it starts: stale once its object is gone or, with a counter, once
// a later load of the same kind has started.
class LoadTicket {
  public:
    explicit LoadTicket(const QObject* owner) : owner_(owner) {}
    LoadTicket(const QObject* owner, LoadCounter& counter)
        : owner_(owner), counter_(&counter), number_(++counter.issued_) {}

    // A ticket for work that belongs to the latest load started from counter (a next page of
    // it, say): stale once another load starts.
    static LoadTicket joining(const QObject* owner, LoadCounter& counter) {
        LoadTicket ticket(owner);
        ticket.counter_ = &counter;
        ticket.number_ = counter.issued_;
        return ticket;
    }

    // The counter lives in the owner: it is read only while the owner is there.
    bool stale() const { return !owner_ || (counter_ && counter_->issued_ != number_); }

  private:
    QPointer<const QObject> owner_;
    LoadCounter* counter_ = nullptr;
    quint64 number_ = 0;
};

// Starts task (a coroutine of context's) from synchronous code and lets it run to its end.
template <typename T>
void launch(const QObject* context, QCoro::Task<T>&& task) {
    QCoro::connect(std::move(task), const_cast<QObject*>(context), [] {});
}
