// The keyboard handler: reduces the keyboard's byte stream to one shared byte.
#pragma once
#include <cstdint>

#include "state/key_byte.h"

// ---- keyboard state ----
extern uint8_t raw_scancode;  // last byte read from the keyboard data port

// The handler, installed on the keyboard vector: decodes one byte.
void keyboard_isr();
