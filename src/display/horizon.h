// The landscape panorama along the bottom of the screen and the compass label.
#pragma once
#include <cstdint>

constexpr int horizon_plane_bytes = 3200;      // 40 rows of 80 bytes
constexpr int16_t highest_horizon_view = 400;  // centidegrees: a view higher up shows no panorama
constexpr int16_t no_horizon_row = 478;        // horizon_row while no panorama is drawn
constexpr int label_glyph_bytes = 16410;

// ---- panorama and labels ----
// plane_a, plane_b as read from "ori.dat", then plane_union = plane_a | plane_b.
extern uint8_t HorizonImage[3 * horizon_plane_bytes];
// The bytes of "nom.dat": four shift variants of 88 label glyphs of 5 x 9 bytes from byte 194.
extern uint8_t LabelGlyphs[label_glyph_bytes];
// Screen row of the panorama's top edge: 439..469, or no_horizon_row when no panorama is drawn.
extern int16_t horizon_row;
// Name of each direction of view in 22.5-degree steps, north first and last.
extern const char* const compass_texts[17];

// Reads "ori.dat" and "nom.dat" from the current folder into HorizonImage and
// LabelGlyphs. Returns 1 when both files held every byte, else 0 (what a short
// or missing file did not reach keeps its earlier contents).
[[nodiscard]] int load_horizon_and_labels();
// The row of the panorama's top edge for a view's altitude (centidegrees):
// 439..469 up to highest_horizon_view, no_horizon_row above it.
int16_t horizon_row_of(int16_t altitude);
// Sets horizon_row and draws the panorama for the view (centidegrees).
void draw_horizon(int16_t azimuth, int16_t altitude);
// Copies image planes into screen planes 1 and 2: a plane in mask_b shows
// plane_b, in mask_a plane_a, in both plane_union.
void blit_horizon_planes(const uint8_t* image, int16_t byte_column, int16_t row, int16_t width_bytes, int16_t height,
                         uint8_t mask_b, uint8_t mask_a);
// Names the direction of view at the bottom of the screen.
void draw_compass_label(uint16_t azimuth);
