#include "widget/drawer/backdrop_blur.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Three box passes each way come close to a Gaussian blur.
constexpr int kPasses = 3;

// One box pass over `count` pixels spaced `step` apart from `first`, through
// `scratch` (at least `count` long). Beyond either end the end pixel repeats.
void boxPass(QRgb* first, int count, int step, int reach, std::vector<QRgb>& scratch) {
    for (int i = 0; i < count; ++i) {
        scratch[static_cast<size_t>(i)] = first[static_cast<ptrdiff_t>(i) * step];
    }
    const auto at = [&](int i) {
        return scratch[static_cast<size_t>(std::clamp(i, 0, count - 1))];
    };
    std::array<int, 4> sum{};
    const auto add = [&sum](QRgb p, int sign) {
        sum[0] += sign * qAlpha(p);
        sum[1] += sign * qRed(p);
        sum[2] += sign * qGreen(p);
        sum[3] += sign * qBlue(p);
    };
    for (int i = -reach; i <= reach; ++i) {
        add(at(i), 1);
    }
    const int width = 2 * reach + 1;
    for (int i = 0; i < count; ++i) {
        first[static_cast<ptrdiff_t>(i) * step] =
            qRgba(sum[1] / width, sum[2] / width, sum[3] / width, sum[0] / width);
        add(at(i - reach), -1);
        add(at(i + reach + 1), 1);
    }
}

}  // namespace

QPixmap backdropBlur(const QPixmap& source, qreal radius) {
    if (source.isNull()) {
        return source;
    }
    const qreal ratio = source.devicePixelRatio();
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int reach = std::max(1, static_cast<int>(std::lround(radius * ratio / kPasses)));
    const int w = image.width();
    const int h = image.height();
    std::vector<QRgb> scratch(static_cast<size_t>(std::max(w, h)));
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const int stride = static_cast<int>(image.bytesPerLine() / sizeof(QRgb));
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int y = 0; y < h; ++y) {
            boxPass(pixels + static_cast<ptrdiff_t>(y) * stride, w, 1, reach, scratch);
        }
        for (int x = 0; x < w; ++x) {
            boxPass(pixels + x, h, stride, reach, scratch);
        }
    }
    QPixmap result = QPixmap::fromImage(std::move(image));
    result.setDevicePixelRatio(ratio);
    return result;
}
