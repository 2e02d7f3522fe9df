#include "display/planes.h"

#include "platform/dos.h"
#include "platform/screen.h"
#include "state/sky_state.h"

PaletteRecord startup_palette;
const uint8_t grey_ramp[16] = {0, 0, 6, 6, 8, 10, 12, 15, 18, 23, 28, 34, 42, 52, 63, 0};

namespace {

constexpr unsigned fade_step_ms = 70;

// Merges one plane's bytes with the bitmap: OR sets the inked pixels' bit, AND NOT clears it.
void blit_one_plane(uint8_t* plane, const uint8_t* data, int offset, int width_bytes, int height, bool set_bit) {
  for (int r = 0; r < height; ++r) {
    uint8_t* dest = plane + offset + r * plane_row_bytes;
    const uint8_t* src = data + r * width_bytes;
    for (int j = 0; j < width_bytes; ++j) {
      dest[j] = set_bit ? static_cast<uint8_t>(dest[j] | src[j]) : static_cast<uint8_t>(dest[j] & ~src[j]);
    }
  }
}

// The highest level of the fades and the tint: 15 in bright mode, 12 in plain mode.
int top_level() { return bright_colour(3, 12); }

// Sets the colour register that palette slot shows.
void set_slot(int slot, int red, int green, int blue) {
  setrgbpalette(startup_palette.colours[slot], red, green, blue);
}

void set_grey_ramp() {
  for (int s = 0; s < 16; ++s) set_slot(s, grey_ramp[s], grey_ramp[s], grey_ramp[s]);
}

void fade_in() {
  for (int i = 6; i <= top_level(); ++i) {
    set_slot(label_colour, 4, i, i);
    set_slot(line_colour, i - 2, i - 2, 0);
    delay(fade_step_ms);
  }
}

// The lines' slot reaches black at i = 2 and is left there for the last two steps.
void fade_out() {
  for (int i = top_level(); i >= 0; --i) {
    set_slot(label_colour, 0, i, i);
    if (i > 1) set_slot(line_colour, i - 2, i - 2, 0);
    delay(fade_step_ms);
  }
}

void bright_tint() {
  set_slot(label_colour, 4, top_level(), top_level());
  set_slot(line_colour, bright_colour(5, 10), bright_colour(3, 10), 0);
}

}  // namespace

void blit_planes(const uint8_t* data, int16_t byte_column, int16_t row, int16_t width_bytes, int16_t height,
                 int16_t colour) {
  if (byte_column < 0 || byte_column >= plane_row_bytes || row < 0 || row > last_blit_row) return;
  int rows = height;
  if (row + rows > screen_height - 1) rows = screen_height - row;
  if (byte_column + width_bytes > plane_row_bytes) return;
  int offset = row * plane_row_bytes + byte_column;
  for (int p = 0; p < 4; ++p) {
    blit_one_plane(screen_planes[p], data, offset, width_bytes, rows, (colour >> p) & 1);
  }
  screen_changed = true;
}

void set_palette_effect(uint8_t kind) {
  switch (kind) {
    case effect_grey_ramp: set_grey_ramp(); break;
    case effect_fade_in: fade_in(); break;
    case effect_fade_out: fade_out(); break;
    case effect_bright_tint: bright_tint(); break;
    default: break;
  }
}
