/*
 * Default page behaviour: a filled background keeps lower pages from showing through, back pops,
 * and closing is agreed to at once.
 */
#include "app/page.h"

#include "app/navigator.h"

Page::Page(QWidget* parent) : QWidget(parent) {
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
