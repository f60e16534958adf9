#pragma once

#include <QWidget>
#include <functional>

// A screen. The navigator shows one page at a time, each filling the window.
class Page : public QWidget {
    Q_OBJECT
  public:
    explicit Page(QWidget* parent = nullptr);

    // The user asked to go back (a back arrow, Escape, Alt+Left or the mouse's
    // back button). The default closes the page with no result; pages with
    // their own back rules override.
    virtual void onBackRequested();

    // The window is about to close. A page whose closing would lose the user's work asks
    // first and calls `decide(true)` to let the window close or `decide(false)` to keep it;
    // the default lets it close at once.
    virtual void onWindowCloseRequested(const std::function<void(bool close)>& decide);

    // A back arrow inside a page was clicked: the page holding `control` hears
    // it as any other back request (outside any page, the top page does).
    static void requestBackFrom(QWidget* control);
};
