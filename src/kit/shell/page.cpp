/*
 * Gives each screen an opaque background in the palette's window colour, and sends a back request
 * to the page around the clicked control.
 */
#include "shell/page.h"

#include "shell/accessible.h"
#include "shell/navigator.h"

Page::Page(QWidget* parent) : QWidget(parent) {
    Accessible::install();
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void Page::onBackRequested() {
    if (Navigator* nav = Navigator::instance()) {
        nav->pop();
    }
}

void Page::onWindowCloseRequested(const std::function<void(bool close)>& decide) {
    decide(true);
}

void Page::requestBackFrom(QWidget* control) {
    // The walk starts at control itself; a null one goes straight to the navigator.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* page = qobject_cast<Page*>(w)) {
            page->onBackRequested();
            return;
        }
    }
    if (Navigator* nav = Navigator::instance()) {
        nav->maybePop();
    }
}
