#include "display/planes.h"

PaletteRecord startup_palette;
const uint8_t grey_ramp[16] = {0, 0, 6, 6, 8, 10, 12, 15, 18, 23, 28, 34, 42, 52, 63, 0};

void blit_planes(const uint8_t*, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void set_palette_effect(uint8_t) {}
