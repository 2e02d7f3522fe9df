// The one byte that carries keyboard input from the handler to every loop
// that waits for a key, and the make codes of the keys the program acts on.
#pragma once
#include <cstdint>

#include "platform/key_positions.h"

// ---- key byte ----
extern volatile uint8_t last_scancode;  // 0 = no key down, 0x01..0x7F = make code (set 1) of the key last pressed

// ---- make codes ----
// Scan code set 1 make codes of the keys the program acts on, from the table
// of key positions; the grey keys arrive as their keypad twins.
constexpr uint8_t key_esc = make_code_at("Escape");
constexpr uint8_t key_backspace = make_code_at("Backspace");
constexpr uint8_t key_q = make_code_at("KeyQ");
constexpr uint8_t key_c = make_code_at("KeyC");
constexpr uint8_t key_i = make_code_at("KeyI");
constexpr uint8_t key_n = make_code_at("KeyN");
constexpr uint8_t key_enter = make_code_at("Enter");
constexpr uint8_t key_space = make_code_at("Space");
constexpr uint8_t key_f1 = make_code_at("F1");
constexpr uint8_t key_f10 = make_code_at("F10");
constexpr uint8_t key_up = make_code_at("ArrowUp");
constexpr uint8_t key_page_up = make_code_at("PageUp");
constexpr uint8_t key_left = make_code_at("ArrowLeft");
constexpr uint8_t key_right = make_code_at("ArrowRight");
constexpr uint8_t key_down = make_code_at("ArrowDown");
constexpr uint8_t key_page_down = make_code_at("PageDown");
constexpr uint8_t key_delete = make_code_at("Delete");

// One poll of last_scancode: services the host (which may run the handler), then reads the byte.
uint8_t poll_scancode();
// Polls until a key is down; returns its code.
uint8_t wait_for_key();
