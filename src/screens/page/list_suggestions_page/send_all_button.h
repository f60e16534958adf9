#pragma once

#include <QAbstractButton>

// The floating button that sends every local suggestion: a green disc with a
// white paper-plane, ringed in white over a soft shadow.
class SendAllButton : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int kSize = 64;
    static constexpr int kShadow = 5;  // room for the shadow around the ring
    static constexpr int kRing = 3;    // width of the white ring

    explicit SendAllButton(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
