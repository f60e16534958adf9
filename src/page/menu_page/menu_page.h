#pragma once

#include "app/page.h"

// The main menu: the category tiles (or the download button), the drawer.
class MenuPage : public Page {
    Q_OBJECT
  public:
    explicit MenuPage(QWidget* parent = nullptr);
};
