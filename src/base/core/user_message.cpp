/*
 * Maps a StoreError's kind to a fixed Persian text; the box name and detail go only to the log, so
 * failures of one kind read the same to the user.
 */
#include "core/user_message.h"

#include <QLoggingCategory>

#include "core/store_error.h"

Q_LOGGING_CATEGORY(lcStoreFailure, "kolora.store.failure")

namespace UserMessage {

QString forStoreError(const StoreError& error) {
    // Without noquote, the quotes around the box name would be escaped in the log.
    qCWarning(lcStoreFailure).noquote() << error.message();
    switch (error.kind()) {
        case StoreError::Kind::locked:
            return QStringLiteral(
                "داده‌های کلورا در دست برنامهٔ دیگری است. آن برنامه را ببندید و دوباره "
                "تلاش "
                "کنید.");
        case StoreError::Kind::diskFull:
            return QStringLiteral("دیسک پر است. کمی فضا آزاد کنید و دوباره تلاش کنید.");
        case StoreError::Kind::noPermission:
            return QStringLiteral(
                "کلورا اجازهٔ خواندن یا نوشتن پوشهٔ داده‌هایش را ندارد. دسترسی آن پوشه "
                "را "
                "بررسی کنید و دوباره تلاش کنید.");
        case StoreError::Kind::unreadable:
            return QStringLiteral(
                "یکی از فایل‌های داده خوانا نیست و کنار گذاشته نشد. برنامه را دوباره باز "
                "کنید؛ "
                "اگر باز هم دیدید، آن دسته را دوباره دانلود کنید.");
        // There is no default label, so compilers that check enum switches can warn about a kind
        // added without a text; it would get the general one below.
        case StoreError::Kind::other:
            break;
    }
    return QStringLiteral(
        "ذخیره‌سازی داده‌ها با مشکل روبه‌رو شد. دوباره تلاش "
        "کنید.");
}

}  // namespace UserMessage
