#ifndef NOMINMAX  // Qt's headers may have defined it
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/pointer_buttons.h"

bool pointerButtonHeld() {
    for (const int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) {
        if (GetAsyncKeyState(button) & 0x8000) {
            return true;
        }
    }
    return false;
}
