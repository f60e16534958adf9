/*
 * Builds the target lists of the five tours and queues them so that one overlay runs at a time.
 * Each showTutorial method refills targets_ and calls show(), which copies the list into a request
 * and then runs it, turns it down as a duplicate or appends it to waiting_. run() creates the
 * overlay and remembers its tour and screen for the duplicate test. When the overlay ends, its
 * callback tells the caller first and then has runNextLater() take the next request from the event
 * loop.
 */
#include "widget/video_target_guide/video_target_guide.h"

#include <QCoreApplication>
#include <QTimer>

#include "widget/video_target_guide/tour_overlay.h"

namespace {
using Shape = TourTarget::Shape;
using Align = TourTarget::ContentAlign;
}  // namespace

// The instance lasts until the process exits, so the this captured by overlay callbacks and timers
// stays valid while the event loop runs.
VideoTargetGuide& VideoTargetGuide::instance() {
    static VideoTargetGuide guide;
    return guide;
}

// The control is stored as a guarded pointer, so null is accepted, and a control deleted while its
// tour waits becomes null. The overlay passes over both.
void VideoTargetGuide::add(const char* identifier, QWidget* control, Shape shape,
                           const QString& text, Align align) {
    targets_.push_back(TourTarget{QString::fromUtf8(identifier), control, shape, text, align});
}

// An overlay that ended still exists until its deferred deletion, so a non-null pointer alone does
// not mean that a tour is showing.
TourOverlay* VideoTargetGuide::overlay() const {
    return overlay_ && !overlay_->hasEnded() ? overlay_.data() : nullptr;
}

void VideoTargetGuide::show(const char* tour, QWidget* context, EndAction onEnd) {
    // The list is copied because the next tour clears targets_ while this request may still wait.
    // The tour name is kept as a bare pointer, so it must outlive the request, as the string
    // literals passed below do.
    Request request{tour, context, targets_, std::move(onEnd)};
    if (!overlay()) {
        run(std::move(request));
        return;
    }
    // Names are compared by their text and screens by address, so the same tour asked for on two
    // screens counts as two requests.
    const auto same = [&](const char* otherTour, const QWidget* otherContext) {
        return qstrcmp(otherTour, tour) == 0 && otherContext == context;
    };
    bool asked = same(overlayTour_, overlayContext_);
    for (const Request& w : waiting_) {
        asked = asked || same(w.tour, w.context);
    }
    if (asked) {
        if (request.onEnd) {
            // The repeated caller hears false at once; the action of the first request is kept and
            // still reports the real result.
            request.onEnd(false);
        }
        return;
    }
    waiting_.push_back(std::move(request));  // one tour at a time
}

void VideoTargetGuide::run(Request request) {
    // The screen may have been deleted while the request waited. The queue has to be moved on
    // here, as no overlay will be created whose end would do it.
    if (!request.context) {
        if (request.onEnd) {
            request.onEnd(false);
        }
        runNextLater();
        return;
    }
    auto* overlay =
        new TourOverlay(request.context, std::move(request.targets),
                        [this, onEnd = std::move(request.onEnd)](TourOverlay::Outcome outcome) {
                            const bool seen = outcome == TourOverlay::Outcome::finished ||
                                              outcome == TourOverlay::Outcome::skipped;
                            if (onEnd) {
                                onEnd(seen);
                            }
                            runNextLater();
                        });
    // These are set before start(), which can end the tour at once and run the callback. If the
    // caller's action then asks for another tour, that one becomes overlay_, and an assignment
    // after start() would overwrite it.
    overlay_ = overlay;
    overlayTour_ = request.tour;
    overlayContext_ = request.context;
    overlay->start();
}

void VideoTargetGuide::runNextLater() {
    // From the event loop: the overlay that ended is out of the way by then,
    // and a window being torn down has gone.
    QTimer::singleShot(0, qApp, [this]() {
        // A tour asked for after the last one ended, but before this timer fired, starts at once
        // and goes ahead of the queue. Its own end calls runNextLater() again, so those waiting
        // are not forgotten.
        if (overlay() || waiting_.empty()) {
            return;
        }
        Request request = std::move(waiting_.front());
        // Taken off the queue before it runs, since running it may call an action that asks for
        // more tours and so changes the queue.
        waiting_.pop_front();
        run(std::move(request));
    });
}

void VideoTargetGuide::showTutorialMenuPage(QWidget* context, QWidget* downloadButton,
                                            QWidget* searchButton, EndAction onEnd) {
    targets_.clear();
    add("Target 1", downloadButton, Shape::Circle,
        QStringLiteral("با ورود به این بخش میتوانید کمات را در دسته بندی های مختلف دانلود کنید"));
    add("Target 2", searchButton, Shape::Circle,
        QStringLiteral("با ورود به این بخش میتوانید بین همه کلمات در همه دسته ها جستجو کنید"));
    // This name and the screen together are what show() compares to recognise a repeated request,
    // so each tour needs a name of its own.
    show("MenuPage", context, std::move(onEnd));
}

// The steps are shown in the order of the add() calls. The identifiers repeat within this tour, so
// they cannot serve as keys to find a step.
void VideoTargetGuide::showTutorialDrawer(QWidget* context, const DrawerKeys& keys,
                                          EndAction onEnd) {
    targets_.clear();
    add("Target 1", keys.profile, Shape::RoundedRect,
        QStringLiteral("با ورود به این بخش میتوانید اطلاعات پروفایل خود را بروزرسانی کنید"));
    add("Target ۲", keys.inbox, Shape::RoundedRect,
        QStringLiteral("با ورود به این بخش میتوانید پیام های دریافتی را مشاهده کنید"));
    add("Target ۳", keys.download, Shape::RoundedRect,
        QStringLiteral("با ورود به این بخش میتوانید کلمات جدید در دسته بندی های مختلف را دانلود یا "
                       "بروزرسانی کنید"));
    add("Target ۴", keys.sendChanges, Shape::RoundedRect,
        QStringLiteral(
            "با ورود به این بخش میتوانید تغیرات خود روی داده ها را برای ما ارسال کنید تا "
            "در صورت تایید ، منتشر شوند"));
    add("Target ۵", keys.articles, Shape::RoundedRect,
        QStringLiteral("با ورود به این بخش میتوانید مقاله های علمی مختلف را دانلود کنید"));
    add("Target 1", keys.settings, Shape::RoundedRect,
        QStringLiteral("با ورود به این بخش میتوانید اندازه فونت کلمات را تغییر دهید"));
    add("Target 1", keys.signOut, Shape::RoundedRect,
        QStringLiteral("در این بخش میتوانید از حساب کاربری خود خارج شوید"));
    show("Drawer", context, std::move(onEnd));
}

void VideoTargetGuide::showTutorialDictionariesList(QWidget* context, QWidget* addButton,
                                                    QWidget* sortButton, EndAction onEnd) {
    targets_.clear();
    add("Target 1", addButton, Shape::Circle,
        QStringLiteral("با ورود به این بخش میتوانید کلمه مورد نظر خود را به این دسته اضافه کنید"),
        Align::Above);
    add("Target ۲", sortButton, Shape::Circle,
        QStringLiteral("در این بخش میتوانید ترتیب کلمات لیست شده را تغییر دهید"));
    show("DictionariesList", context, std::move(onEnd));
}

void VideoTargetGuide::showTutorialEditDictionary(QWidget* context, QWidget* editSaveButton,
                                                  QWidget* deleteButton, QWidget* shareButton,
                                                  QWidget* commentField, EndAction onEnd) {
    targets_.clear();
    add("Target 1", editSaveButton, Shape::Circle,
        QStringLiteral("در این بخش میتوانید وارد حالت ویرایش شوید.\n پس از انجام ویرایش ، با کلیک "
                       "دوباره روی این دکمه میتوانید ویرایش خود را ذخیره کنید"));
    add("Target ۲", deleteButton, Shape::Circle,
        QStringLiteral("در این بخش میتوانید این کلمه را حذف کنید"));
    add("Target ۲", shareButton, Shape::Circle,
        QStringLiteral("در این بخش میتوانید این کلمه را با دوستان خود به اشتراک بگذارید"));
    // A circle takes its diameter from the longer side, so a 300 by 40 field would get a hole 316
    // across. The rounded rectangle keeps it to 316 by 56.
    add("Target ۳", commentField, Shape::RoundedRect,
        QStringLiteral("در این بخش میتوانید نظر خود در مورد این کلمه را با دوستان خود به اشتراک "
                       "بگذارید"),
        Align::Above);
    show("EditDictionary", context, std::move(onEnd));
}

// A key that is null or hidden costs only its own step: without sendButton, the tour goes from the
// status line straight to the delete button. With none of them on screen it ends unseen.
void VideoTargetGuide::showTutorialSendSuggestions(QWidget* context, const SuggestionKeys& keys,
                                                   EndAction onEnd) {
    targets_.clear();
    add("Target 1", keys.actionLine, Shape::RoundedRect,
        QStringLiteral("در این بخش میتوانید عملیات انجام داده شده را مشاهده کنید.\nعملیات ها شامل "
                       "ویرایش ، حذف یا اضافه کردن می باشند"));
    add("Target ۲", keys.statusLine, Shape::RoundedRect,
        QStringLiteral("در این بخش میتوانید وضعیت تغییر انجام داده شده را مشاهده کنید.\nوضعیت ها "
                       "شامل ارسال نشده ، در دست بررسی ، تایید شده یا تایید نشده می باشند.\nدر "
                       "وضعیت تایید شده ، تغییر ارسال شده شما منتشر شده است."));
    add("Target ۲", keys.sendButton, Shape::RoundedRect,
        QStringLiteral("در این بخش میتوانید این تغییر را برای ما ارسال کنید"));
    add("Target ۳", keys.deleteButton, Shape::RoundedRect,
        QStringLiteral("در این بخش میتوانید این تغییر را از لیست خود حذف کنید تا ارسال نشود"));
    add("Target 4", keys.sendAllButton, Shape::Circle,
        QStringLiteral("در این بخش میتوانید همه تغییرات خود را یکجا ارسال کنید"), Align::Above);
    show("SendSuggestions", context, std::move(onEnd));
}
