#include "widget/drawer/backdrop_blur.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Three box passes each way come close to a Gaussian blur.
constexpr int kPasses = 3;
// The blur is made at this fraction of the device pixels and smoothly scaled
// back: a blur this wide shows no finer detail, and the opening stays quick.
constexpr int kShrink = 2;

// Running sums of the four channels of premultiplied pixels.
struct Sums {
    int a = 0, r = 0, g = 0, b = 0;
    void add(QRgb p, int sign) {
        a += sign * qAlpha(p);
        r += sign * qRed(p);
        g += sign * qGreen(p);
        b += sign * qBlue(p);
    }
    // The mean over a window of the pixels, `scale` being meanScale().
    QRgb mean(int scale) const {
        const auto part = [scale](int sum) { return (sum * scale) >> 16; };
        return qRgba(part(r), part(g), part(b), part(a));
    }
};

// 65536 / the window's pixel count, rounded up (the count is odd), so that a
// window of one colour keeps exactly that colour through every pass.
int meanScale(int reach) {
    return (1 << 16) / (2 * reach + 1) + 1;
}

// One box pass along each row. Beyond either end the end pixel repeats.
void rowPass(QImage& image, int reach, std::vector<QRgb>& scratch) {
    const int w = image.width();
    const int scale = meanScale(reach);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::copy(row, row + w, scratch.begin());
        const auto at = [&](int x) {
            return scratch[static_cast<size_t>(std::clamp(x, 0, w - 1))];
        };
        Sums sums;
        for (int x = -reach; x <= reach; ++x) {
            sums.add(at(x), 1);
        }
        for (int x = 0; x < w; ++x) {
            row[x] = sums.mean(scale);
            sums.add(at(x - reach), -1);
            sums.add(at(x + reach + 1), 1);
        }
    }
}

// One box pass down each column, a row at a time (the rows read from a copy).
void columnPass(QImage& image, int reach) {
    const int scale = meanScale(reach);
    const QImage source = image.copy();
    const int w = image.width();
    const int h = image.height();
    const auto row = [&](int y) {
        return reinterpret_cast<const QRgb*>(source.constScanLine(std::clamp(y, 0, h - 1)));
    };
    std::vector<Sums> sums(static_cast<size_t>(w));
    for (int y = -reach; y <= reach; ++y) {
        const QRgb* in = row(y);
        for (int x = 0; x < w; ++x) {
            sums[static_cast<size_t>(x)].add(in[x], 1);
        }
    }
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb* leaving = row(y - reach);
        const QRgb* coming = row(y + reach + 1);
        for (int x = 0; x < w; ++x) {
            Sums& column = sums[static_cast<size_t>(x)];
            out[x] = column.mean(scale);
            column.add(leaving[x], -1);
            column.add(coming[x], 1);
        }
    }
}

}  // namespace

QPixmap backdropBlur(const QPixmap& source, qreal radius) {
    if (source.isNull()) {
        return source;
    }
    const qreal ratio = source.devicePixelRatio();
    const QSize full = source.size();
    QImage image =
        source.toImage()
            .scaled(std::max(1, full.width() / kShrink), std::max(1, full.height() / kShrink),
                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int reach =
        std::max(1, static_cast<int>(std::lround(radius * ratio / kShrink / kPasses)));
    std::vector<QRgb> scratch(static_cast<size_t>(image.width()));
    for (int pass = 0; pass < kPasses; ++pass) {
        rowPass(image, reach, scratch);
        columnPass(image, reach);
    }
    QPixmap result =
        QPixmap::fromImage(image.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    result.setDevicePixelRatio(ratio);
    return result;
}
