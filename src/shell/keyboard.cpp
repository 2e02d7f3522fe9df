#include "shell/keyboard.h"

#include "platform/dos.h"

uint8_t raw_scancode = 0;

namespace {
constexpr uint8_t extended_prefix = 0xE0;
}

// The host hands over one byte at a time, already acknowledged, so the
// handler only reads and decodes it. The prefix of the grey keys changes
// nothing, so they read as their keypad twins; every byte with the top bit
// set (a release, an acknowledge) means no key; any other byte is a make code.
void keyboard_isr() {
  raw_scancode = keyboard_data_port;
  if (raw_scancode == extended_prefix) return;
  if (raw_scancode & 0x80) {
    last_scancode = 0;
  } else {
    last_scancode = raw_scancode;
  }
}
