#pragma once

#include <QWidget>

class Navigator;

// The one window: portrait, between 500 × 650 and 550 × 950, titled "کلورا".
// Every screen and every notice or dialog lives inside it.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr QSize kMinimumSize{500, 650};
    static constexpr QSize kMaximumSize{550, 950};

    explicit MainWindow(QWidget* parent = nullptr);

    Navigator* navigator() const { return navigator_; }

    // Brings the window to the front (a second launch asks for this).
    void bringToFront();

  private:
    Navigator* navigator_;
};
