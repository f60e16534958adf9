// Compiled by the layer test, never built: the screens cannot see the app.
#include "page/common/word_fields.h"

#include "app/main_window.h"
