#pragma once

#include <QPixmap>

// A blurred copy of `source` for a backdrop, made in device pixels: a pixmap
// grabbed at a device pixel ratio above 1 keeps that ratio and every pixel,
// and `radius` (logical pixels) is scaled by it. Edges repeat the outermost
// pixels, so the copy is as opaque as the source right up to its border.
QPixmap backdropBlur(const QPixmap& source, qreal radius);
