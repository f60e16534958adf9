#pragma once

#include <QAbstractButton>

// The floating button that sends every local suggestion: a green disc with a
// white paper-plane.
class SendAllButton : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int kSize = 56;

    explicit SendAllButton(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
