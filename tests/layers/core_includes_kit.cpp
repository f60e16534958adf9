// Compiled by the layer test, never built: the core cannot see the kit.
#include "core/cubit.h"

#include "shell/theme.h"
