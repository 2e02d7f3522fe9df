// The conversion of the four planes and the palette into the pixels a window
// shows: for any screen contents, slot mapping and colour registers, every
// pixel equals the colour of its slot read one pixel at a time.
//
// Input: the slot-to-register mapping (16 bytes), then bytes repeated over the
// colour registers and, after them, over the four planes.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "platform/screen.h"

namespace {

uint32_t pixels[screen_width * screen_height];

// Fills size bytes at target with the input repeated from offset start.
void fill(uint8_t* target, size_t size, const uint8_t* data, size_t data_size, size_t start) {
  for (size_t i = 0; i < size; ++i) target[i] = data[(start + i) % data_size];
}

uint32_t shown_colour(int x, int y) {
  uint8_t rgb[3];
  slot_rgb(screen_pixel(x, y), rgb);
  return 0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fill(palette_slot_registers, sizeof palette_slot_registers, data, size, 0);
  fill(&colour_registers[0][0], sizeof colour_registers, data, size, sizeof palette_slot_registers);
  fill(&screen_planes[0][0], sizeof screen_planes, data, size, sizeof palette_slot_registers + 7);
  screen_to_argb(pixels);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      uint32_t wanted = shown_colour(x, y);
      if (pixels[y * screen_width + x] != wanted) {
        broken("pixel (%d, %d) is %08X, its slot shows %08X", x, y, pixels[y * screen_width + x], wanted);
      }
    }
  }
  return 0;
}
