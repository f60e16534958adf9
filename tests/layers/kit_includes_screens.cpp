// Compiled by the layer test, never built: the kit cannot see the screens.
#include "shell/page.h"

#include "page/menu_page/menu_page.h"
