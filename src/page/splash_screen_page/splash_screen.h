#pragma once

#include <QPixmap>

#include "app/page.h"

// The first screen of every start: the background picture covering the
// window and the logo centred over it.
class SplashScreen : public Page {
    Q_OBJECT
  public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // Side of the logo's square box for a window of the given width.
    static int logoSide(int windowWidth);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap background_;
    QPixmap logo_;
};
