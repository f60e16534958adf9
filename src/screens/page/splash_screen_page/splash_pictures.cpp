/*
 * Loads the splash pictures, ahead of time on another thread when preload() was called, or on the
 * spot in take(). Both functions share one static state holding the future of the decoded images.
 */
#include "page/splash_screen_page/splash_pictures.h"

#include <QImage>
#include <future>
#include <utility>

namespace SplashPictures {

namespace {

const QString kBackground = QStringLiteral(":/images/backround_pic.jpg");
const QString kLogo = QStringLiteral(":/images/logo.png");

struct Images {
    QImage background;
    QImage logo;
};

// Used from the user-interface thread only; the decoding thread only fills the future.
struct Preloaded {
    bool started = false;
    std::future<Images> images;
};

Preloaded& preloaded() {
    static Preloaded state;
    return state;
}

}  // namespace

void preload() {
    Preloaded& state = preloaded();
    if (state.started) {
        return;
    }
    state.started = true;
    // The thread decodes into QImage, which may be used off the user-interface thread; QPixmap may
    // not, so take() converts.
    state.images = std::async(std::launch::async, [] {
        return Images{QImage(kBackground), QImage(kLogo)};
    });
}

Pictures take() {
    Preloaded& state = preloaded();
    // False when nothing was preloaded and also after the first get(), which empties the future;
    // later calls read the files again.
    if (state.images.valid()) {
        Images images = state.images.get();
        return {QPixmap::fromImage(std::move(images.background)),
                QPixmap::fromImage(std::move(images.logo))};
    }
    return {QPixmap(kBackground), QPixmap(kLogo)};
}

}  // namespace SplashPictures
