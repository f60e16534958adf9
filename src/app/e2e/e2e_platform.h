#pragma once

// While a test drives the program, nothing may leave the window: addresses are
// not handed to a browser (they are logged instead) and the picture chooser
// answers the file named by KOLORA_E2E_PICKED_IMAGE, or a cancel, without a
// dialog. Replaces the desktop versions in the registry.
void useE2ePlatformStandIns();
