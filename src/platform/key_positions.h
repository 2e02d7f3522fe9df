// Every key of a PC keyboard by the place it sits: the one table from which
// each backend turns its own key events into set-1 bytes, and from which the
// program takes the make codes of the keys it acts on.
#pragma once
#include <cstdint>

#include "platform/keys.h"

struct KeyPosition {
  const char* code;    // the place's name as the browser gives it (KeyboardEvent.code)
  uint16_t usb_usage;  // its USB usage number on the keyboard page, which SDL's scancodes are
  SetOneKey key;       // what it sends in scan code set 1
  char types = 0;      // the character the settings dialog's line editor takes from its make code, or 0;
                       // a grey key types what its twin types, the editor seeing the make code alone
};

// A 102-key keyboard, the grey keys after their keypad twins.
inline constexpr KeyPosition key_positions[] = {
    {"Escape", 0x29, {0x01, false}},
    {"Digit1", 0x1E, {0x02, false}, '1'},
    {"Digit2", 0x1F, {0x03, false}, '2'},
    {"Digit3", 0x20, {0x04, false}, '3'},
    {"Digit4", 0x21, {0x05, false}, '4'},
    {"Digit5", 0x22, {0x06, false}, '5'},
    {"Digit6", 0x23, {0x07, false}, '6'},
    {"Digit7", 0x24, {0x08, false}, '7'},
    {"Digit8", 0x25, {0x09, false}, '8'},
    {"Digit9", 0x26, {0x0A, false}, '9'},
    {"Digit0", 0x27, {0x0B, false}, '0'},
    {"Minus", 0x2D, {0x0C, false}, '-'},
    {"Equal", 0x2E, {0x0D, false}, '+'},
    {"Backspace", 0x2A, {0x0E, false}},
    {"Tab", 0x2B, {0x0F, false}, ' '},
    {"KeyQ", 0x14, {0x10, false}, 'Q'},
    {"KeyW", 0x1A, {0x11, false}, 'W'},
    {"KeyE", 0x08, {0x12, false}, 'E'},
    {"KeyR", 0x15, {0x13, false}, 'R'},
    {"KeyT", 0x17, {0x14, false}, 'T'},
    {"KeyY", 0x1C, {0x15, false}, 'Y'},
    {"KeyU", 0x18, {0x16, false}, 'U'},
    {"KeyI", 0x0C, {0x17, false}, 'I'},
    {"KeyO", 0x12, {0x18, false}, 'O'},
    {"KeyP", 0x13, {0x19, false}, 'P'},
    {"BracketLeft", 0x2F, {0x1A, false}, ' '},
    {"BracketRight", 0x30, {0x1B, false}, '+'},
    {"Enter", 0x28, {0x1C, false}},
    {"ControlLeft", 0xE0, {0x1D, false}, ' '},
    {"KeyA", 0x04, {0x1E, false}, 'A'},
    {"KeyS", 0x16, {0x1F, false}, 'S'},
    {"KeyD", 0x07, {0x20, false}, 'D'},
    {"KeyF", 0x09, {0x21, false}, 'F'},
    {"KeyG", 0x0A, {0x22, false}, 'G'},
    {"KeyH", 0x0B, {0x23, false}, 'H'},
    {"KeyJ", 0x0D, {0x24, false}, 'J'},
    {"KeyK", 0x0E, {0x25, false}, 'K'},
    {"KeyL", 0x0F, {0x26, false}, 'L'},
    {"Semicolon", 0x33, {0x27, false}, ':'},
    {"Quote", 0x34, {0x28, false}, ' '},
    {"Backquote", 0x35, {0x29, false}, ' '},
    {"ShiftLeft", 0xE1, {0x2A, false}, ' '},
    {"Backslash", 0x31, {0x2B, false}, ' '},
    {"KeyZ", 0x1D, {0x2C, false}, 'Z'},
    {"KeyX", 0x1B, {0x2D, false}, 'X'},
    {"KeyC", 0x06, {0x2E, false}, 'C'},
    {"KeyV", 0x19, {0x2F, false}, 'V'},
    {"KeyB", 0x05, {0x30, false}, 'B'},
    {"KeyN", 0x11, {0x31, false}, 'N'},
    {"KeyM", 0x10, {0x32, false}, 'M'},
    {"Comma", 0x36, {0x33, false}, ','},
    {"Period", 0x37, {0x34, false}, '.'},
    {"Slash", 0x38, {0x35, false}, '-'},
    {"ShiftRight", 0xE5, {0x36, false}},
    {"NumpadMultiply", 0x55, {0x37, false}},
    {"AltLeft", 0xE2, {0x38, false}},
    {"Space", 0x2C, {0x39, false}, ' '},
    {"CapsLock", 0x39, {0x3A, false}},
    {"F1", 0x3A, {0x3B, false}},
    {"F2", 0x3B, {0x3C, false}},
    {"F3", 0x3C, {0x3D, false}},
    {"F4", 0x3D, {0x3E, false}},
    {"F5", 0x3E, {0x3F, false}},
    {"F6", 0x3F, {0x40, false}},
    {"F7", 0x40, {0x41, false}},
    {"F8", 0x41, {0x42, false}},
    {"F9", 0x42, {0x43, false}},
    {"F10", 0x43, {0x44, false}},
    {"NumLock", 0x53, {0x45, false}},
    {"ScrollLock", 0x47, {0x46, false}},
    {"Numpad7", 0x5F, {0x47, false}},
    {"Numpad8", 0x60, {0x48, false}},
    {"Numpad9", 0x61, {0x49, false}},
    {"NumpadSubtract", 0x56, {0x4A, false}},
    {"Numpad4", 0x5C, {0x4B, false}},
    {"Numpad5", 0x5D, {0x4C, false}},
    {"Numpad6", 0x5E, {0x4D, false}},
    {"NumpadAdd", 0x57, {0x4E, false}},
    {"Numpad1", 0x59, {0x4F, false}},
    {"Numpad2", 0x5A, {0x50, false}},
    {"Numpad3", 0x5B, {0x51, false}},
    {"Numpad0", 0x62, {0x52, false}},
    {"NumpadDecimal", 0x63, {0x53, false}},
    {"IntlBackslash", 0x64, {0x56, false}},
    {"F11", 0x44, {0x57, false}},
    {"F12", 0x45, {0x58, false}},
    {"NumpadEnter", 0x58, {0x1C, true}},
    {"ControlRight", 0xE4, {0x1D, true}, ' '},
    {"NumpadDivide", 0x54, {0x35, true}, '-'},
    {"AltRight", 0xE6, {0x38, true}},
    {"Home", 0x4A, {0x47, true}},
    {"ArrowUp", 0x52, {0x48, true}},
    {"PageUp", 0x4B, {0x49, true}},
    {"ArrowLeft", 0x50, {0x4B, true}},
    {"ArrowRight", 0x4F, {0x4D, true}},
    {"End", 0x4D, {0x4F, true}},
    {"ArrowDown", 0x51, {0x50, true}},
    {"PageDown", 0x4E, {0x51, true}},
    {"Insert", 0x49, {0x52, true}},
    {"Delete", 0x4C, {0x53, true}},
};

// Whether two key names are the same, letter for letter.
constexpr bool same_key_name(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// The key at the place the browser names code, or make 0 when there is none.
constexpr SetOneKey key_at_code(const char* code) {
  for (const KeyPosition& p : key_positions) {
    if (same_key_name(p.code, code)) return p.key;
  }
  return {0, false};
}

// The character the line editor takes from a key by its make code, or 0.
constexpr char character_of_make_code(uint8_t make) {
  for (const KeyPosition& p : key_positions) {
    if (p.key.make == make) return p.types;
  }
  return 0;
}

// The key to press for c in the line editor: the space bar for a space, which
// many keys type, else the first key of the table that types c; make 0 when
// no key types it.
constexpr SetOneKey key_typing(char c) {
  if (c == ' ') return key_at_code("Space");
  for (const KeyPosition& p : key_positions) {
    if (c != 0 && p.types == c) return p.key;
  }
  return {0, false};
}

// The key with USB usage number usage, or make 0 when there is none.
constexpr SetOneKey key_at_usb_usage(int usage) {
  for (const KeyPosition& p : key_positions) {
    if (p.usb_usage == usage) return p.key;
  }
  return {0, false};
}

// The make code of the key at code; a name that is no place of the table
// stops the build where a constant is made from it.
constexpr uint8_t make_code_at(const char* code) {
  SetOneKey key = key_at_code(code);
  if (key.make == 0) throw "no key sits at that place";
  return key.make;
}
