#pragma once

// The font size of word texts now in use: the registered configuration's (the settings screen
// replaces it at run time), or the default one before any is registered; within the sizes the
// word screens draw.
int wordFontSizeInUse();
