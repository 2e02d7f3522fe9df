// Bevelled panels and label lines, the furniture of every dialog and card.
#pragma once
#include <cstdint>

// A filled panel over x..x + width, y..y + height (both ends included) with a
// light top and left edge and a dark bottom and right edge.
void draw_panel(int16_t x, int16_t y, int16_t width, int16_t height, int16_t fill, int16_t light, int16_t dark);
// label at (x, y) and value 6 pixels per label character further right, in the current colour.
void draw_label_value(int16_t x, int16_t y, const char* label, const char* value);
