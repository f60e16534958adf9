#include "platform/outside_click_watch.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>

#include "platform/outside_click_watch_events.h"
#include "platform/pointer_buttons.h"

namespace {

// How often the buttons are looked at where the system reports no presses: a press is seen
// only while its button is held, and a quick click holds it for 40 ms or so.
constexpr auto kSampleEvery = std::chrono::milliseconds(15);

}  // namespace

OutsideClickWatch::OutsideClickWatch(QWidget* window)
    : QObject(window), window_(window), sampling_(new QTimer(this)) {
    sampling_->setInterval(kSampleEvery);
    connect(sampling_, &QTimer::timeout, this, &OutsideClickWatch::sample);
}

OutsideClickWatch::~OutsideClickWatch() {
    stop();
}

void OutsideClickWatch::start() {
    if (watching_) {
        return;
    }
    watching_ = true;
    events_ = Events::listen(window_, [this] { notePressOutside(); });
    if (!events_) {
        sampling_->start();
    }
}

void OutsideClickWatch::stop() {
    watching_ = false;
    events_.reset();
    sampling_->stop();
}

void OutsideClickWatch::sample() {
    if (pointerButtonHeld() && !window_->frameGeometry().contains(QCursor::pos())) {
        notePressOutside();
    }
}

void OutsideClickWatch::notePressOutside() {
    // A report already on its way when the watch stopped counts no more.
    if (watching_) {
        Q_EMIT pressedOutside();
    }
}
