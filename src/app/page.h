#pragma once

#include <QWidget>

// A screen. The navigator shows one page at a time, each filling the window.
class Page : public QWidget {
    Q_OBJECT
  public:
    explicit Page(QWidget* parent = nullptr);

    // The user asked to go back (the window's back key or Escape). The default
    // closes the page with no result; pages with their own back rules override.
    virtual void onBackRequested();
};
