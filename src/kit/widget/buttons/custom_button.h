#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

class Ripple;

// Corner radii of a rounded box.
struct CornerRadii {
    qreal topLeft = 25;
    qreal topRight = 25;
    qreal bottomRight = 25;
    qreal bottomLeft = 25;

    static CornerRadii all(qreal r) { return {r, r, r, r}; }
};

// A full-width button: a left-to-right gradient in a rounded box, its content
// centred, with the ink ripple clipped to the shape.
class CustomButton : public QWidget {
    Q_OBJECT
  public:
    // content may be null (an empty button); the button takes ownership.
    CustomButton(QWidget* content, int height, QWidget* parent = nullptr);

    void setGradient(QColor from, QColor to);
    void setRadii(CornerRadii radii);
    QWidget* content() const { return content_; }

    QSize sizeHint() const override;

  Q_SIGNALS:
    void tapped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void markFocus();
    // What Enter, Space and a screen reader's press do: the ripple from the centre, and tapped.
    void press();

    QWidget* content_;
    int height_;
    QColor from_;
    QColor to_;
    CornerRadii radii_;
    Ripple* ripple_;
    bool pressed_ = false;
};

// The path of a box with the given corner radii.
QPainterPath roundedPath(const QRectF& rect, const CornerRadii& radii);
