#include "backends/sdl/keymap.h"

#include <SDL.h>

#include "platform/key_positions.h"

// SDL's scancodes name the place of a key by its USB usage number, so every
// layout gives the same codes and the table of key positions serves as it is.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_NONUSBACKSLASH == 0x64 &&
                  SDL_SCANCODE_KP_ENTER == 0x58 && SDL_SCANCODE_LCTRL == 0xE0 && SDL_SCANCODE_RALT == 0xE6,
              "SDL's scancodes are no longer the USB usage numbers");

SetOneKey set_one_key(int scancode) { return key_at_usb_usage(scancode); }
