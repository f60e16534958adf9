#pragma once

#include <QCoroTask>
#include <QObject>
#include <chrono>

// A coroutine's pause (before a load, before a sort) bound to the object that pauses: it ends
// after `duration`, or as soon as `owner` goes. A pause that only waited for its timer would
// never end once the event loop stops, and everything its coroutine holds would stay. When
// the owner goes, the coroutine resumes from the event loop (never inside the owner's
// destructor) and finds its ticket stale; at the program's end that is when the queued calls
// are delivered (QCoreApplication::sendPostedEvents).
//
//     co_await pauseFor(this, kLoadWait);
//     if (ticket.stale()) {
//         co_return;
//     }
QCoro::Task<void> pauseFor(const QObject* owner, std::chrono::milliseconds duration);

namespace detail {

// What a pause waits on: the timer or the owner's end, whichever comes first.
class PauseEnd : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
  Q_SIGNALS:
    void ended();
};

}  // namespace detail
