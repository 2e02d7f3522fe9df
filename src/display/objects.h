// The drawing of one projected object: line vertex, star glyph or name label.
#pragma once
#include <cstdint>

// The line section's progress within one frame.
struct LineStateRecord {
  uint8_t in_line_section;  // nonzero until the first drawn code-255 object
  uint8_t prev_code;        // code of the last drawn vertex, 254 at the start of a frame
  int16_t prev_x;           // pixels: the last drawn vertex
  int16_t prev_y;
};

// ---- line state ----
extern LineStateRecord LineState;

// Puts LineState at the start of a frame.
void reset_line_state();
// Draws the object with code at (x, y) with the plain glyphs.
void draw_object(int16_t x, int16_t y, uint8_t code);
// Draws it with the bright glyphs.
void draw_object_bright(int16_t x, int16_t y, uint8_t code);
