/*
 * Signs in and stores the session first, then pushes the menu page, whose drawer opens with a
 * fixed wait of 300 ms.
 */
#include "support/menu_support.h"

#include <QTest>

#include "page/menu_page/menu_page.h"
#include "shell/navigator.h"
#include "widget/drawer/drawer_widget.h"

MenuPage* openMenu(UiHarness& app) {
    app.storeSession(app.signIn(QStringLiteral("09120000001")));
    app.navigator().push(new MenuPage);
    return app.waitForTop<MenuPage>();
}

DrawerWidget* openDrawer(MenuPage* menu) {
    menu->drawer()->open();
    QTest::qWait(300);  // the slide
    return menu->drawer();
}
