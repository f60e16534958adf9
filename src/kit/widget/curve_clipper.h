#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

// The curved header shape: down the left side to h − 50, a quadratic curve
// with control point (w / 2, h) to (w, h − 50), up the right side, and back.
namespace CurveClipper {
QPainterPath path(QSizeF size);
}

// A header filled with the theme's gradient inside the curved shape; its
// children are clipped to the shape too.
class CurvedHeader : public QWidget {
    Q_OBJECT
  public:
    explicit CurvedHeader(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
