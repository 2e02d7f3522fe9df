// The one-line text editor of the settings dialog.
#pragma once
#include <cstdint>

constexpr int16_t edit_copy_size = 30;  // the editor's working copy: 29 characters and the terminator

// ---- how the last edit ended ----
extern bool edit_abandoned;  // true when the last edit_line ended with Esc, false with Enter

// Edits text (NUL-terminated) in a field at (x, y) reaching width pixels to
// the right; typing stops at max_len characters, and never beyond 29. Enter
// keeps the edited line, Esc gives back the text as it was. A given text
// longer than 29 characters is edited from its first 29. text must have room
// for the edited line: max_len + 1 bytes, or 30 when max_len is above 29.
// Returns with last_scancode 0.
void edit_line(int16_t x, int16_t y, int16_t width, int16_t max_len, char* text);
// The character that make code scan types, or 0.
char scancode_to_char(uint8_t scan);
