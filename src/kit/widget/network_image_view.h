#pragma once

#include <QPixmap>
#include <QWidget>

class NetworkImageCache;
class QPainter;

// A picture from an address: a neutral placeholder while it loads and when it
// cannot be had, then the picture scaled to cover or to fit the view.
class NetworkImageView : public QWidget {
    Q_OBJECT
  public:
    enum class Fit { Cover, Contain };

    NetworkImageView(NetworkImageCache& cache, QWidget* parent = nullptr);

    void setAddress(const QString& address);
    void setFit(Fit fit);
    void setRadius(qreal radius);
    // A translucent colour laid over part of the picture, where something drawn
    // under the view should still show through it (a strip it overlaps).
    void setVeil(const QRectF& area, QColor colour);
    QRectF veil() const { return veil_; }
    bool hasPicture() const { return !pixmap_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintPicture(QPainter& p);

    NetworkImageCache& cache_;
    QString address_;
    QPixmap pixmap_;
    Fit fit_ = Fit::Cover;
    qreal radius_ = 0;
    QRectF veil_;
    QColor veilColour_;
};
