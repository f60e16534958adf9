#pragma once

// What the menu and inbox tests share: the menu of a signed-in user and its
// drawer slid open.

#include "support/ui_harness.h"

class DrawerWidget;
class MenuPage;

// Signs a user in, opens the menu and waits until it shows.
MenuPage* openMenu(UiHarness& app);
// Opens the menu's drawer and waits for its slide.
DrawerWidget* openDrawer(MenuPage* menu);
