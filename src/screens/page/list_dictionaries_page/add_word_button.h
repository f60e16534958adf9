#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

// The floating add button of the word list: the add picture drawn 75 by 75,
// resting at half size. A tap plays a pulse (up to full size in 100 ms, back
// in 100 ms) and then reports pulseFinished(); taps during a pulse are not
// counted again.
class AddWordButton : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int kSize = 75;
    static constexpr int kPulseHalfMs = 100;

    explicit AddWordButton(QWidget* parent = nullptr);

    qreal scale() const { return scale_; }
    bool isPulsing() const { return pulse_.state() == QAbstractAnimation::Running; }

  Q_SIGNALS:
    void pulseFinished();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    // Enter acts as a click too (Space already does).
    void keyPressEvent(QKeyEvent* event) override;

  private:
    qreal scale_ = 0.5;
    QVariantAnimation pulse_;
};
