/*
 * Declares a spinner that animates itself while shown, so its users only show and hide it.
 */
#pragma once

#include <QVariantAnimation>
#include <QWidget>

// A white circular progress indicator, centred in its area.
class LoadingView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDiameter = 36;

    explicit LoadingView(QWidget* parent = nullptr, QColor colour = Qt::white);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QColor colour_;
    // Its current value, 0 to 360, is the ring's rotation in degrees.
    QVariantAnimation spin_;
};
