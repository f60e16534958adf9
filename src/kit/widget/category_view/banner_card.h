#pragma once

#include <QPixmap>
#include <QWidget>

// The banner card of the category screens: the slide picture filling a
// rounded card, 510 wide in a window wider than 600, else 85 % of the
// window's width, and 30 % of the window's height high. Taps do nothing.
class BannerCard : public QWidget {
    Q_OBJECT
  public:
    explicit BannerCard(QWidget* parent = nullptr);

    static QSize sizeFor(QSize window);
    // Sizes the card for the window it is in.
    void fitWindow(QSize window);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};
