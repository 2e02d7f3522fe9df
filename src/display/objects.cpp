#include "display/objects.h"

#include "display/horizon.h"
#include "display/planes.h"
#include "platform/graphics.h"

namespace {

// A single pixel, and a centre with four arms.
constexpr StarGlyphRecord dot(uint8_t centre) { return {centre, no_glyph_pixels, no_glyph_pixels}; }
constexpr StarGlyphRecord cross(uint8_t centre, uint8_t arms) { return {centre, arms, no_glyph_pixels}; }
constexpr StarGlyphRecord unused_glyph = dot(no_glyph_pixels);  // code 13 is not a star

}  // namespace

// Codes 1..12 are ever dimmer single pixels; 0 and 14 are the brightest classes, with arms.
const StarGlyphRecord StarGlyphs[15] = {cross(14, 8), dot(14), dot(13), dot(12),      dot(11),
                                        dot(10),      dot(9),  dot(8),  dot(7),       dot(6),
                                        dot(5),       dot(4),  dot(3),  unused_glyph, cross(14, 12)};

// The bright rendering gives codes 1 and 2 arms, lifts the single pixels by two
// slots and fills the brightest class out to a 3 x 3 square.
const StarGlyphRecord BrightStarGlyphs[15] = {cross(14, 11), cross(14, 10), cross(14, 8), dot(14),      dot(13),
                                              dot(12),       dot(11),       dot(10),      dot(9),       dot(8),
                                              dot(7),        dot(6),        dot(5),       unused_glyph, {14, 12, 9}};

namespace {

// The line section's progress within one frame.
struct LineStateRecord {
  uint8_t in_line_section;  // nonzero until the first drawn code-255 object
  uint8_t prev_code;        // code of the last drawn vertex, 254 at the start of a frame
  int16_t prev_x;           // pixels: the last drawn vertex
  int16_t prev_y;
};

// ---- line state ----
LineStateRecord LineState;

constexpr uint8_t end_of_lines_code = 255;
constexpr int16_t last_column = 639;

// Takes one object of the line section: a vertex joined to the previous one
// when its code continues the sequence, or the code-255 end of the section.
void take_line_vertex(int16_t x, int16_t y, uint8_t code) {
  if (code == end_of_lines_code) {
    LineState.in_line_section = 0;
    return;
  }
  if (static_cast<uint8_t>(LineState.prev_code + 1) == code) line(LineState.prev_x, LineState.prev_y, x, y);
  LineState.prev_x = x;
  LineState.prev_y = y;
  LineState.prev_code = code;
}

bool is_star_code(uint8_t code) { return code <= brightest_star_code && code != 13; }

bool is_label_code(uint8_t code) { return code >= first_label_code && code <= last_label_code; }

// Centre first, then the arms right, down, left, up, then the diagonals clockwise from lower right.
void draw_star(int16_t x, int16_t y, const StarGlyphRecord& glyph) {
  putpixel(x, y, glyph.centre);
  if (glyph.arms != no_glyph_pixels) {
    putpixel(x + 1, y, glyph.arms);
    putpixel(x, y + 1, glyph.arms);
    putpixel(x - 1, y, glyph.arms);
    putpixel(x, y - 1, glyph.arms);
  }
  if (glyph.diagonals != no_glyph_pixels) {
    putpixel(x + 1, y + 1, glyph.diagonals);
    putpixel(x - 1, y + 1, glyph.diagonals);
    putpixel(x - 1, y - 1, glyph.diagonals);
    putpixel(x + 1, y - 1, glyph.diagonals);
  }
}

// The glyph of label code (101..188) in shift variant (0..3): 5 rows of 9 bytes.
const uint8_t* label_glyph(uint8_t code, int variant) {
  return LabelGlyphs + label_glyphs_start + label_variant_bytes * variant +
         label_glyph_size * (code - first_label_code);
}

// The variant shifted right by the anchor's even pixel within its byte, written at the anchor's byte.
void draw_label(int16_t x, int16_t y, uint8_t code) {
  blit_planes(label_glyph(code, (x >> 1) & 3), static_cast<int16_t>(x >> 3), y, label_width_bytes, label_height,
              label_colour);
}

// Codes 13 and 15..100 have no glyph in LabelGlyphs and, like 189..254, draw nothing.
void draw_with_glyphs(int16_t x, int16_t y, uint8_t code, const StarGlyphRecord* glyphs) {
  if (LineState.in_line_section) {
    take_line_vertex(x, y, code);
    return;
  }
  if (!placeable(x, y)) return;
  if (is_star_code(code)) {
    draw_star(x, y, glyphs[code]);
  } else if (is_label_code(code)) {
    draw_label(x, y, code);
  }
}

}  // namespace

// The unsigned comparison also refuses a negative row.
bool placeable(int16_t x, int16_t y) {
  if (static_cast<uint16_t>(y) > static_cast<uint16_t>(horizon_row)) return false;
  return x >= 0 && y >= 0 && x <= last_column;
}

void reset_line_state() {
  LineState.in_line_section = 1;
  LineState.prev_code = 254;
}

void draw_object(int16_t x, int16_t y, uint8_t code) { draw_with_glyphs(x, y, code, StarGlyphs); }

void draw_object_bright(int16_t x, int16_t y, uint8_t code) { draw_with_glyphs(x, y, code, BrightStarGlyphs); }

void draw_star_glyph(int16_t x, int16_t y, const StarGlyphRecord& glyph) {
  if (placeable(x, y)) draw_star(x, y, glyph);
}
