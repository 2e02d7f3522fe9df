// SDL scancodes to PC scan code set 1.
#pragma once
#include <SDL.h>

#include <cstdint>

struct SetOneKey {
  uint8_t make;  // 0: the key has no set-1 code here
  bool grey;     // sent with the 0xE0 prefix
};

SetOneKey set_one_key(SDL_Scancode scancode);
