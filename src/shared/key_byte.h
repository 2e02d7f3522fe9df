// The one byte that carries keyboard input from the handler to every loop
// that waits for a key, and the make codes of the keys the program acts on.
#pragma once
#include <cstdint>

// ---- key byte ----
extern volatile uint8_t last_scancode;  // 0 = no key down, 0x01..0x7F = make code (set 1) of the key last pressed

// ---- make codes ----
// Scan code set 1 make codes of the keys the program acts on; the grey keys
// arrive as their keypad twins.
constexpr uint8_t key_esc = 0x01;
constexpr uint8_t key_backspace = 0x0E;
constexpr uint8_t key_q = 0x10;
constexpr uint8_t key_enter = 0x1C;
constexpr uint8_t key_slash = 0x35;
constexpr uint8_t key_space = 0x39;
constexpr uint8_t key_f1 = 0x3B;
constexpr uint8_t key_f10 = 0x44;
constexpr uint8_t key_up = 0x48;
constexpr uint8_t key_page_up = 0x49;
constexpr uint8_t key_left = 0x4B;
constexpr uint8_t key_right = 0x4D;
constexpr uint8_t key_down = 0x50;
constexpr uint8_t key_page_down = 0x51;
constexpr uint8_t key_delete = 0x53;

// One poll of last_scancode: services the host (which may run the handler), then reads the byte.
uint8_t poll_scancode();
// Polls until a key is down; returns its code.
uint8_t wait_for_key();
