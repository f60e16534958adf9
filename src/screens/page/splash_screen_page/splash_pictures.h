#pragma once

#include <QPixmap>

// The splash screen's two pictures. Decoding them (a 1080 × 1920 photograph and a 512 × 512
// logo) takes about 12 ms, which the first splash of a start would otherwise spend before the
// window is first painted: the start asks for them early, and they are decoded on a thread of
// their own meanwhile.
namespace SplashPictures {

struct Pictures {
    QPixmap background;
    QPixmap logo;
};

// Starts decoding both pictures on a thread of their own; only the first call does.
void preload();
// The pictures: the preloaded ones (waiting for them while they are still being decoded),
// handed out once; read here otherwise.
Pictures take();

}  // namespace SplashPictures
