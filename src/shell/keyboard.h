// The keyboard handler: reduces the keyboard's byte stream to one shared byte.
#pragma once
#include <cstdint>

// ---- keyboard state ----
extern uint8_t raw_scancode;            // last byte read from the keyboard data port
extern volatile uint8_t last_scancode;  // 0 = no key down, 0x01..0x7F = make code (set 1) of the key last pressed

// The handler, installed on the keyboard vector: decodes one byte.
void keyboard_isr();
// One poll of last_scancode: services the host (which may run the handler), then reads the byte.
uint8_t poll_scancode();
// Polls until a key is down; returns its code.
uint8_t wait_for_key();
