// SDL's scancodes (key positions) to PC scan code set 1.
#pragma once
#include "platform/keys.h"

// The set-1 key at SDL scancode scancode (an SDL_Scancode), or make 0 when the
// program's keyboard has no such key.
SetOneKey set_one_key(int scancode);
