// The browser's physical key names (KeyboardEvent.code) to PC scan code set 1.
#pragma once
#include "platform/keys.h"

// The set-1 code of the key that the browser names code; the name says where
// the key sits, not what it prints, so every keyboard layout gives the same code.
SetOneKey web_key_for_code(const char* code);
// Whether the browser should still act on this key (reload, full screen,
// developer tools, shortcuts with Ctrl or the system key); the program gets it in any case.
bool browser_keeps_key(const char* code, bool ctrl_or_meta_held);
