#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QVariantAnimation>

class QPainter;
class QWidget;

// The ink ripple of a tap: a circle growing from the touch point, clipped to
// the shape of the control that owns it.
class Ripple : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDurationMs = 350;

    Ripple(QWidget* owner, QColor colour);

    void start(QPointF at);
    bool isRunning() const;
    void paint(QPainter& painter, const QPainterPath& clip) const;

  private:
    QWidget* owner_;
    QColor colour_;
    QPointF centre_;
    QVariantAnimation animation_;
};
