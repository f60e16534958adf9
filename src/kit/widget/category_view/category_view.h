#pragma once

#include <QWidget>

#include "model/category.h"

class NetworkImageView;

// A category tile, right to left: a rounded gradient box 60 high, a dark
// strip over its right three quarters holding the title, and the picture
// (65 × 65, overflowing the box, veiled where the strip crosses it) near its
// left edge. Tab reaches it; Enter and Space act as a tap.
class CategoryView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kBoxHeight = 60;
    static constexpr int kPictureSide = 65;
    // The widget is a little taller than the box so that the picture fits.
    static constexpr int kHeight = kPictureSide + 1;

    explicit CategoryView(Category category, QWidget* parent = nullptr);

    // Width of the box for a window of the given width.
    static int tileWidth(int windowWidth);

    const Category& category() const { return category_; }
    void setTileWidth(int width);
    QString titleText() const;
    NetworkImageView* picture() const { return picture_; }
    // The dark strip with the title: the right three quarters of the box. It
    // goes on over the picture, which overlaps its left end.
    QRectF stripRect() const;

    QSize sizeHint() const override;

  Q_SIGNALS:
    void tapped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Category category_;
    NetworkImageView* picture_ = nullptr;
    int width_ = 200;
};
