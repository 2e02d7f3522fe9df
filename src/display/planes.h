// The bit-plane writer and the palette effects.
#pragma once
#include <cstdint>

#include "platform/graphics.h"

// ---- palette ----
extern PaletteRecord startup_palette;  // slot-to-register mapping read at start-up, never changed
extern const uint8_t grey_ramp[16];    // grey level (0..63) of each slot under the base palette
constexpr uint8_t label_colour = 1;    // slot of the constellation names
constexpr uint8_t line_colour = 15;    // slot of the constellation lines

// The lowest row a bitmap may start on: rows 478 and 479 are refused as a top edge.
constexpr int16_t last_blit_row = 477;

// Palette effect kinds.
constexpr uint8_t effect_fade_out = 0;
constexpr uint8_t effect_grey_ramp = 1;
constexpr uint8_t effect_bright_tint = 3;
constexpr uint8_t effect_fade_in = 255;

// Stamps a one-bit bitmap (height rows of width_bytes bytes, bit 7 leftmost)
// at byte column byte_column (0..79) and row (0..477): pixels under 1 bits
// take slot colour & 15, the others keep theirs. A bitmap that would cross
// the right edge is not drawn; one that crosses the bottom is cut.
void blit_planes(const uint8_t* data, int16_t byte_column, int16_t row, int16_t width_bytes, int16_t height,
                 int16_t colour);
// Changes the colours of the slots: kind 1 the grey ramp, 255 fade in, 0 fade out, 3 bright tint.
void set_palette_effect(uint8_t kind);
