#pragma once

// Whether a mouse button is held down now, wherever the pointer is (over another program's
// window too). False where the system does not tell.
bool pointerButtonHeld();
