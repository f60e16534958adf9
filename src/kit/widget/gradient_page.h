#pragma once

#include "shell/page.h"

// A page over the full-window background gradient that the list and detail
// screens share: primary dark at the top to primary at the bottom.
class GradientPage : public Page {
    Q_OBJECT
  public:
    explicit GradientPage(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
