// The drawing of one projected object: line vertex, star glyph or name label.
#pragma once
#include <cstdint>

// The slots of one star glyph: a centre pixel, four arms and four diagonals.
struct StarGlyphRecord {
  uint8_t centre;     // slot of the centre pixel
  uint8_t arms;       // slot of the four arm pixels, or no_glyph_pixels
  uint8_t diagonals;  // slot of the four diagonal pixels, or no_glyph_pixels
};

constexpr uint8_t no_glyph_pixels = 0;  // the background slot never inks a glyph pixel
constexpr uint8_t brightest_star_code = 14;
constexpr uint8_t first_label_code = 101;
constexpr uint8_t last_label_code = 188;
constexpr int label_glyphs_start = 194;    // bytes of LabelGlyphs before the first glyph
constexpr int label_variant_bytes = 3960;  // 88 glyphs of one shift variant
constexpr int label_width_bytes = 9;
constexpr int label_height = 5;
constexpr int label_glyph_size = label_width_bytes * label_height;  // 45 bytes

// ---- star glyphs ----
// Indexed by object code 0..14; entry 13 is a label code and never used.
extern const StarGlyphRecord StarGlyphs[15];        // plain rendering
extern const StarGlyphRecord BrightStarGlyphs[15];  // bright rendering

// Puts LineState at the start of a frame.
void reset_line_state();
// Draws the object with code at (x, y) with the plain glyphs.
void draw_object(int16_t x, int16_t y, uint8_t code);
// Draws it with the bright glyphs.
void draw_object_bright(int16_t x, int16_t y, uint8_t code);
// Whether a star or a label may be drawn at (x, y): on the screen and above the panorama.
bool placeable(int16_t x, int16_t y);
// Draws one star glyph at (x, y) where a star there would be drawn: above the panorama, on the screen.
void draw_star_glyph(int16_t x, int16_t y, const StarGlyphRecord& glyph);
