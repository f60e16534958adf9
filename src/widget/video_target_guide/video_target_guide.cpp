/*
 * Holds the wording, order and shapes of each guided tour and starts them. Every showTutorial
 * method empties targets_, adds its targets in the order they are to be visited, and calls show(),
 * which ends a running tour and opens a TourOverlay on the context's window. The overlay then
 * walks the list by itself and runs the caller's end action when it closes.
 */
#include "widget/video_target_guide/video_target_guide.h"

#include "widget/video_target_guide/tour_overlay.h"

namespace {
using Shape = TourTarget::Shape;
using Align = TourTarget::ContentAlign;
}  // namespace

VideoTargetGuide& VideoTargetGuide::instance() {
    // Built on the first call and kept until the program ends.
    static VideoTargetGuide guide;
    return guide;
}

void VideoTargetGuide::add(const char* identifier, QWidget* control, Shape shape,
                           const QString& text, Align align) {
    // The position in the list decides when a target is shown; the identifier takes no part in it,
    // so identifiers may repeat within a tour.
    targets_.push_back(TourTarget{QString::fromUtf8(identifier), control, shape, text, align});
}

void VideoTargetGuide::show(QWidget* context, EndAction onEnd) {
    if (overlay_) {
        // The earlier tour's end action runs inside this call, before the new overlay exists. If
        // that tour has already ended and only awaits deletion, skip() does nothing.
        overlay_->skip();  // one tour at a time
    }
    // The overlay gets its own copy of targets_, so refilling the list for a later tour does not
    // disturb the one on screen. The window owns the overlay as its parent.
    auto* overlay = new TourOverlay(context->window(), targets_, std::move(onEnd));
    // Stored before start(), which can finish the tour at once when no target is on screen; the
    // end action then runs before show() returns, and overlay() already gives the new overlay.
    overlay_ = overlay;
    overlay->start();
}

void VideoTargetGuide::showTutorialMenuPage(QWidget* context, QWidget* downloadButton,
                                            QWidget* searchButton, EndAction onEnd) {
    // A tour still on screen keeps its own copy, so emptying the list here is harmless even though
    // that tour is only ended later, in show().
    targets_.clear();
    add("Target 1", downloadButton, Shape::Circle,
        QStringLiteral("با ورود به این بخش میتوانید کمات را در دسته بندی های مختلف دانلود کنید"));
    add("Target 2", searchButton, Shape::Circle,
        QStringLiteral("با ورود به این بخش میتوانید بین همه کلمات در همه دسته ها جستجو کنید"));
    show(context, std::move(onEnd));
}

void VideoTargetGuide::showTutorialDrawer(QWidget* context, const DrawerKeys& keys,
                                          EndAction onEnd) {
    // Targets are visited from profile down to signOut. A key left null is still added to the
    // list, but the overlay steps over it, so with only inbox and settings set the tour has two
    // stops.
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
    show(context, std::move(onEnd));
}

void VideoTargetGuide::showTutorialDictionariesList(QWidget* context, QWidget* addButton,
                                                    QWidget* sortButton, EndAction onEnd) {
    targets_.clear();
    // Above puts the sentence over the highlighted button; the sort button below takes the default
    // and has its text underneath.
    add("Target 1", addButton, Shape::Circle,
        QStringLiteral("با ورود به این بخش میتوانید کلمه مورد نظر خود را به این دسته اضافه کنید"),
        Align::Above);
    add("Target ۲", sortButton, Shape::Circle,
        QStringLiteral("در این بخش میتوانید ترتیب کلمات لیست شده را تغییر دهید"));
    show(context, std::move(onEnd));
}

void VideoTargetGuide::showTutorialEditDictionary(QWidget* context, QWidget* editSaveButton,
                                                  QWidget* deleteButton, QWidget* shareButton,
                                                  QWidget* commentField, EndAction onEnd) {
    // editSaveButton comes first and its sentence covers both of its uses, starting an edit and
    // saving it. The three buttons get round holes, while commentField gets a rounded rectangle
    // that follows its own proportions.
    targets_.clear();
    add("Target 1", editSaveButton, Shape::Circle,
        QStringLiteral("در این بخش میتوانید وارد حالت ویرایش شوید.\n پس از انجام ویرایش ، با کلیک "
                       "دوباره روی این دکمه میتوانید ویرایش خود را ذخیره کنید"));
    add("Target ۲", deleteButton, Shape::Circle,
        QStringLiteral("در این بخش میتوانید این کلمه را حذف کنید"));
    add("Target ۲", shareButton, Shape::Circle,
        QStringLiteral("در این بخش میتوانید این کلمه را با دوستان خود به اشتراک بگذارید"));
    // The text goes above the field, the only target of this tour placed that way.
    add("Target ۳", commentField, Shape::RoundedRect,
        QStringLiteral("در این بخش میتوانید نظر خود در مورد این کلمه را با دوستان خود به اشتراک "
                       "بگذارید"),
        Align::Above);
    show(context, std::move(onEnd));
}

void VideoTargetGuide::showTutorialSendSuggestions(QWidget* context, const SuggestionKeys& keys,
                                                   EndAction onEnd) {
    // The first four targets are highlighted as rounded rectangles with the text below.
    // sendAllButton comes last, with a round hole and the text above it.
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
    // The end action is moved on to the overlay, which runs it once, whether the user reaches the
    // last target or skips.
    show(context, std::move(onEnd));
}
