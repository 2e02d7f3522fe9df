#include "platform/screen.h"

#include <array>
#include <cstring>

uint8_t screen_planes[4][plane_bytes];
uint8_t palette_slot_registers[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
uint8_t colour_registers[256][3];
bool screen_changed = true;
bool night_mode = false;

uint8_t screen_pixel(int x, int y) {
  int offset = y * plane_row_bytes + (x >> 3);
  uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  uint8_t slot = 0;
  for (int p = 0; p < 4; ++p) {
    if (screen_planes[p][offset] & bit) slot |= static_cast<uint8_t>(1 << p);
  }
  return slot;
}

void screen_fill_span(int y, int left, int right, uint8_t slot) {
  const int row = y * plane_row_bytes;
  const int first = left >> 3, last = right >> 3;
  // The bits of the span in its first and last byte; both when they are one byte.
  const uint8_t first_mask = static_cast<uint8_t>(0xFF >> (left & 7));
  const uint8_t last_mask = static_cast<uint8_t>(0xFF << (7 - (right & 7)));
  for (int p = 0; p < 4; ++p) {
    uint8_t* plane = screen_planes[p] + row;
    const uint8_t fill = (slot & (1 << p)) ? 0xFF : 0x00;
    if (first == last) {
      const uint8_t mask = first_mask & last_mask;
      plane[first] = static_cast<uint8_t>((plane[first] & ~mask) | (fill & mask));
      continue;
    }
    plane[first] = static_cast<uint8_t>((plane[first] & ~first_mask) | (fill & first_mask));
    for (int b = first + 1; b < last; ++b) plane[b] = fill;
    plane[last] = static_cast<uint8_t>((plane[last] & ~last_mask) | (fill & last_mask));
  }
  screen_changed = true;
}

void screen_set_pixel(int x, int y, uint8_t slot) {
  int offset = y * plane_row_bytes + (x >> 3);
  uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  for (int p = 0; p < 4; ++p) {
    if (slot & (1 << p)) {
      screen_planes[p][offset] |= bit;
    } else {
      screen_planes[p][offset] &= static_cast<uint8_t>(~bit);
    }
  }
  screen_changed = true;
}

// The power-on colours of the 64 registers that the default mapping reaches:
// register bits are (from low) blue, green, red at two thirds, then the same at one third.
void reset_colour_registers() {
  std::memset(colour_registers, 0, sizeof colour_registers);
  for (int r = 0; r < 64; ++r) {
    int blue = ((r & 1) ? 42 : 0) + ((r & 8) ? 21 : 0);
    int green = ((r & 2) ? 42 : 0) + ((r & 16) ? 21 : 0);
    int red = ((r & 4) ? 42 : 0) + ((r & 32) ? 21 : 0);
    colour_registers[r][0] = static_cast<uint8_t>(red);
    colour_registers[r][1] = static_cast<uint8_t>(green);
    colour_registers[r][2] = static_cast<uint8_t>(blue);
  }
  screen_changed = true;
}

namespace {

// The brightness (6 bits) of a 6-bit colour, weighted as the eye sees the
// three, rounded to the nearest; a grey keeps its value.
uint8_t colour_brightness(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

}  // namespace

uint8_t night_red(uint8_t brightness) {
  if (brightness >= night_text_brightness)
    return static_cast<uint8_t>(night_text_red + (brightness - night_text_brightness) * (63 - night_text_red) /
                                                     (63 - night_text_brightness));
  return static_cast<uint8_t>(brightness * night_text_red / night_text_brightness);
}

void slot_colour(uint8_t slot, uint8_t rgb[3]) {
  const uint8_t* reg = colour_registers[palette_slot_registers[slot & 15]];
  for (int c = 0; c < 3; ++c) rgb[c] = reg[c] & 63;
  if (!night_mode) return;
  rgb[0] = night_red(colour_brightness(rgb[0], rgb[1], rgb[2]));
  rgb[1] = rgb[2] = 0;
}

void slot_rgb(uint8_t slot, uint8_t rgb[3]) {
  slot_colour(slot, rgb);
  for (int c = 0; c < 3; ++c) rgb[c] = eight_bit_level(rgb[c]);
}

namespace {

// For one plane byte, the bits of its four pairs of neighbouring pixels: byte
// k holds pixel 2k in bit 1 and pixel 2k + 1 in bit 0 (bit 7 of the plane byte
// is the leftmost pixel).
constexpr std::array<uint32_t, 256> pixel_pair_bits = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t v = 0; v < 256; ++v) {
    for (int k = 0; k < 4; ++k) table[v] |= ((v >> (6 - 2 * k)) & 3u) << (8 * k);
  }
  return table;
}();

// The slot of one pixel of a pair from its four plane bit pairs (plane p in bits 2p + 1 and 2p).
uint8_t pair_slot(int index, int side) {
  int slot = 0;
  for (int p = 0; p < 4; ++p) slot |= ((index >> (2 * p + side)) & 1) << p;
  return static_cast<uint8_t>(slot);
}

// For one plane byte, its eight bits spread to the low bit of the nibbles of
// four bytes: the leftmost pixel to the high nibble of the first byte.
constexpr std::array<uint32_t, 256> nibble_bits = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t v = 0; v < 256; ++v) {
    for (int k = 0; k < 8; ++k) {
      if (v & (0x80u >> k)) table[v] |= 1u << (8 * (k / 2) + (k % 2 == 0 ? 4 : 0));
    }
  }
  return table;
}();

}  // namespace

void screen_row_slots(int y, uint8_t slots[screen_width]) {
  const int row = y * plane_row_bytes;
  for (int b = 0; b < plane_row_bytes; ++b) {
    const uint8_t p0 = screen_planes[0][row + b];
    const uint8_t p1 = screen_planes[1][row + b];
    const uint8_t p2 = screen_planes[2][row + b];
    const uint8_t p3 = screen_planes[3][row + b];
    for (int i = 0; i < 8; ++i) {
      const int bit = 7 - i;
      slots[b * 8 + i] = static_cast<uint8_t>(((p0 >> bit) & 1) | (((p1 >> bit) & 1) << 1) | (((p2 >> bit) & 1) << 2) |
                                              (((p3 >> bit) & 1) << 3));
    }
  }
}

void screen_to_nibbles(uint8_t* nibbles) {
  for (int offset = 0; offset < plane_bytes; ++offset) {
    uint32_t four_bytes = nibble_bits[screen_planes[0][offset]] | nibble_bits[screen_planes[1][offset]] << 1 |
                          nibble_bits[screen_planes[2][offset]] << 2 | nibble_bits[screen_planes[3][offset]] << 3;
    const uint8_t bytes[4] = {static_cast<uint8_t>(four_bytes), static_cast<uint8_t>(four_bytes >> 8),
                              static_cast<uint8_t>(four_bytes >> 16), static_cast<uint8_t>(four_bytes >> 24)};
    std::memcpy(nibbles + offset * 4, bytes, sizeof bytes);
  }
}

void screen_to_argb(uint32_t* pixels) {
  uint32_t colours[16];
  for (int s = 0; s < 16; ++s) {
    uint8_t rgb[3];
    slot_rgb(static_cast<uint8_t>(s), rgb);
    colours[s] = 0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
  }
  screen_to_pixels(colours, pixels);
}

void screen_to_pixels(const uint32_t colours[16], uint32_t* pixels) {
  // Both pixels of a pair at once: one table entry per combination of their
  // slots, held as the 8 bytes of the two pixels in screen order.
  uint64_t pairs[256];
  for (int i = 0; i < 256; ++i) {
    const uint32_t pair[2] = {colours[pair_slot(i, 1)], colours[pair_slot(i, 0)]};
    std::memcpy(&pairs[i], pair, sizeof pairs[i]);
  }
  for (int offset = 0; offset < plane_bytes; ++offset) {
    uint32_t index = pixel_pair_bits[screen_planes[0][offset]] | pixel_pair_bits[screen_planes[1][offset]] << 2 |
                     pixel_pair_bits[screen_planes[2][offset]] << 4 | pixel_pair_bits[screen_planes[3][offset]] << 6;
    uint64_t eight_pixels[4] = {pairs[index & 0xFF], pairs[(index >> 8) & 0xFF], pairs[(index >> 16) & 0xFF],
                                pairs[index >> 24]};
    std::memcpy(pixels + offset * 8, eight_pixels, sizeof eight_pixels);
  }
}
