// The one-colour bitmap writer and the palette effects.
#include "display/planes.h"

#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "state/sky_state.h"
#include "support/case_fixture.h"
#include "support/plane_snapshots.h"

namespace {

// Every pixel shows a different slot from its neighbours, so any change shows.
void paint_all_slots() {
  // The slot grows by 1 to the right and by 3 downwards, modulo 16, so (0, 0), (1, 0) and (0, 1)
  // show 0, 1 and 3. The tests below repeat this formula to work out what an untouched pixel must
  // show.
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) screen_set_pixel(x, y, static_cast<uint8_t>((x + 3 * y) & 15));
  }
}

// Column and width count bytes of eight pixels, while row and height count pixel rows.
struct BlitCase {
  const char* name;
  int16_t column, row, width, height;
  int drawn_rows;  // rows of the bitmap that reach the screen; 0 for a refused call
};

class BlitPlanes : public CaseFixture {
 protected:
  void start_case() override {
    paint_all_slots();
    // 37 is odd, so the 45 bytes all differ and a byte drawn in the wrong place is likely to show.
    // The first two are 0xA5 and 0x80.
    for (size_t i = 0; i < sizeof bitmap; ++i) bitmap[i] = static_cast<uint8_t>(0xA5 ^ (i * 37));
  }
  uint8_t bitmap[9 * 5];
};

// The right edge refuses and the bottom edge cuts. 71 + 9 = 80 bytes just fit, while 72 + 9 = 81
// draw nothing. A start at row 476 keeps 4 of 5 rows, but from row 478 on the call is refused
// although rows remain.
TEST_F(BlitPlanes, RefusalsAndCuts) {
  const BlitCase cases[] = {
      {"9 bytes at column 71 fit", 71, 100, 9, 5, 5},
      {"9 bytes at column 72 cross the right edge", 72, 100, 9, 5, 0},
      {"1 byte at column 79", 79, 10, 1, 5, 5},
      {"column 80", 80, 10, 1, 5, 0},
      {"column -1", -1, 10, 1, 5, 0},
      {"row -1", 10, -1, 9, 5, 0},
      {"row 0", 10, 0, 9, 5, 5},
      {"row 475 reaches the last row", 10, 475, 9, 5, 5},
      {"row 476 is cut to 4 rows", 10, 476, 9, 5, 4},
      {"row 477 is cut to 3 rows", 10, 477, 9, 5, 3},
      {"row 478 is refused", 10, 478, 9, 5, 0},
      {"row 479 is refused", 10, 479, 9, 5, 0},
  };
  for (const BlitCase& c : cases) {
    start_case();
    PlaneSnapshot before = snapshot_planes();
    // Cleared just before the call, so a set flag can only come from blit_planes().
    screen_changed = false;
    blit_planes(bitmap, c.column, c.row, c.width, c.height, 9);
    int changed = 0, wrong = 0;
    for (int r = 0; r < c.height; ++r) {
      for (int j = 0; j < c.width; ++j) {
        for (int bit = 0; bit < 8; ++bit) {
          int x = 8 * (c.column + j) + bit, y = c.row + r;
          // Refused positions can lie off the screen: column -1 gives x from -8 to -1, where there
          // is no pixel to read.
          if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) continue;
          // The highest bit of a byte is its leftmost pixel.
          bool inked = bitmap[r * c.width + j] & (0x80 >> bit);
          bool drawn = r < c.drawn_rows;
          uint8_t old_slot = static_cast<uint8_t>((x + 3 * y) & 15);
          uint8_t want = inked && drawn ? 9 : old_slot;
          if (screen_pixel(x, y) != want) ++wrong;
          // An inked pixel whose old slot was already 9 does not change visibly, so it is left out
          // of the count.
          if (want != old_slot) ++changed;
        }
      }
    }
    PlaneSnapshot after = snapshot_planes();
    EXPECT_EQ(wrong, 0) << c.name;
    // The loop above looked only at the bitmap's own rectangle. When the number of changed pixels
    // on the whole screen equals the number expected inside it, nothing outside has changed.
    EXPECT_EQ(differing_pixels(before, after), changed) << c.name << ": pixels outside the bitmap changed";
    if (c.drawn_rows == 0) {
      EXPECT_FALSE(screen_changed) << c.name << ": a refused call marked the screen";
    }
  }
}

TEST_F(BlitPlanes, InkedPixelsTakeTheLowFourBitsOfTheColour) {
  // 25 is 16 + 9 and gives slot 9, 16 gives 0, and -7 ends in the bits 1001 and also gives 9.
  const struct {
    int16_t colour;
    uint8_t slot;
  } colours[] = {{0, 0}, {1, 1}, {9, 9}, {15, 15}, {16, 0}, {25, 9}, {255, 15}, {-7, 9}};
  for (const auto& c : colours) {
    // Repainted for each colour, because blank pixels are expected to show the pattern and not the
    // previous colour.
    start_case();
    blit_planes(bitmap, 20, 200, 9, 5, c.colour);
    for (int r = 0; r < 5; ++r) {
      for (int j = 0; j < 9; ++j) {
        for (int bit = 0; bit < 8; ++bit) {
          int x = 8 * (20 + j) + bit, y = 200 + r;
          bool inked = bitmap[r * 9 + j] & (0x80 >> bit);
          uint8_t want = inked ? c.slot : static_cast<uint8_t>((x + 3 * y) & 15);
          ASSERT_EQ(screen_pixel(x, y), want) << "colour " << c.colour << " at (" << x << ", " << y << ")";
        }
      }
    }
  }
}

TEST_F(BlitPlanes, ColourNineSetsPlanesZeroAndThreeAndClearsOneAndTwo) {
  clear_screen_planes();
  // Planes 1 and 2 start full and planes 0 and 3 empty, so both the setting and the clearing of
  // bits become visible. Colour 9 is 1001 in binary.
  std::memset(screen_planes[1], 0xFF, plane_bytes);
  std::memset(screen_planes[2], 0xFF, plane_bytes);
  const uint8_t full_byte[1] = {0xFF};
  blit_planes(full_byte, 5, 7, 1, 1, 9);
  int offset = 7 * plane_row_bytes + 5;
  EXPECT_EQ(screen_planes[0][offset], 0xFF);
  EXPECT_EQ(screen_planes[1][offset], 0x00);
  EXPECT_EQ(screen_planes[2][offset], 0x00);
  EXPECT_EQ(screen_planes[3][offset], 0xFF);
}

// Colour 0 matters here: a writer that painted the blank pixels as well would leave a black
// rectangle.
TEST_F(BlitPlanes, AnAllZeroBitmapChangesNoPixel) {
  const uint8_t blank[9 * 5] = {};
  PlaneSnapshot before = snapshot_planes();
  for (int16_t colour : {0, 9, 15}) blit_planes(blank, 30, 300, 9, 5, colour);
  EXPECT_EQ(differing_pixels(before, snapshot_planes()), 0);
}

// ---- palette effects ----

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Lets a failed comparison print the three components.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A slot leads to a colour through two tables: the palette gives the register number, and the
// register holds the components. Changing a register therefore recolours every slot that points to
// it.
Rgb slot_colour(int slot) {
  const uint8_t* reg = colour_registers[static_cast<uint8_t>(startup_palette.colours[slot])];
  return {reg[0], reg[1], reg[2]};
}

// Differs from every end colour the effects are expected to leave, so a slot that still shows it
// was not set.
constexpr Rgb marker{33, 44, 55};

class PaletteEffects : public CaseFixture {
 protected:
  // The palette must be read before the marking, which finds the registers of slots 1 and 15
  // through startup_palette. Reading it again for each case also undoes a test's own change to the
  // palette.
  void start_case() override {
    reset_colour_registers();
    getpalette(&startup_palette);
    for (int slot : {1, 15}) {
      setrgbpalette(startup_palette.colours[slot], marker.r, marker.g, marker.b);
    }
  }
  void TearDown() override { bright_mode = 0xFF; }

  // Runs the effect and returns the time it waited, in milliseconds.
  uint64_t timed_effect(uint8_t kind) {
    // The waiting is measured on the virtual clock, as a difference, so time spent by earlier
    // effects does not count.
    uint64_t start = virtual_now();
    set_palette_effect(kind);
    return virtual_now() - start;
  }
};

struct EffectCase {
  const char* name;
  uint8_t kind;
  uint8_t bright;
  Rgb label, lines;
  uint64_t waited_ms;  // 70 per step
};

TEST_F(PaletteEffects, EndStatesAndStepsOfEveryKind) {
  // The label ends at 15 in bright mode and 12 in plain mode, and the lines two lower, at 13 and
  // 10. Fading out from those levels to 0 takes 16 and 13 steps, or 1120 and 910 ms. The tint
  // differs from the bright fade in only in the red of the lines, 15 instead of 13.
  const EffectCase cases[] = {
      {"fade in, bright", effect_fade_in, 0xFF, {4, 15, 15}, {13, 13, 0}, 10 * 70},
      {"fade in, plain", effect_fade_in, 0x00, {4, 12, 12}, {10, 10, 0}, 7 * 70},
      {"fade out, bright", effect_fade_out, 0xFF, {0, 0, 0}, {0, 0, 0}, 16 * 70},
      {"fade out, plain", effect_fade_out, 0x00, {0, 0, 0}, {0, 0, 0}, 13 * 70},
      {"tint, bright", effect_bright_tint, 0xFF, {4, 15, 15}, {15, 13, 0}, 0},
      {"tint, plain", effect_bright_tint, 0x00, {4, 12, 12}, {10, 10, 0}, 0},
      {"grey ramp", effect_grey_ramp, 0xFF, {0, 0, 0}, {0, 0, 0}, 0},
      {"an unknown kind does nothing", 2, 0xFF, marker, marker, 0},
  };
  for (const EffectCase& c : cases) {
    // Puts the marker back, so each end colour is the work of this one effect.
    start_case();
    bright_mode = c.bright;
    uint64_t waited = timed_effect(c.kind);
    EXPECT_EQ(slot_colour(label_colour), c.label) << c.name << ": label slot";
    EXPECT_EQ(slot_colour(line_colour), c.lines) << c.name << ": line slot";
    EXPECT_EQ(waited, c.waited_ms) << c.name << ": time waited";
  }
}

TEST_F(PaletteEffects, GreyRampSetsEverySlot) {
  set_palette_effect(effect_grey_ramp);
  // The levels are written out instead of being read from grey_ramp, so an unintended change to
  // that table fails here. Slot 15 returns to 0 after the brightest level in slot 14.
  const int levels[16] = {0, 0, 6, 6, 8, 10, 12, 15, 18, 23, 28, 34, 42, 52, 63, 0};
  for (int s = 0; s < 16; ++s) EXPECT_EQ(slot_colour(s), (Rgb{levels[s], levels[s], levels[s]})) << "slot " << s;
}

// If the line slot were set at i = 1 or 0 its components i - 2 would be
// negative and show as a bright yellow instead of black.
TEST_F(PaletteEffects, FadeOutLeavesTheLineSlotAtBlackFromStepTwo) {
  for (uint8_t bright : {0x00, 0xFF}) {
    start_case();
    bright_mode = bright;
    // The fade in first gives the lines a visible colour, 13 or 10 in red and green, so the black
    // found at the end is reached by the fade out.
    set_palette_effect(effect_fade_in);
    set_palette_effect(effect_fade_out);
    EXPECT_EQ(slot_colour(line_colour), (Rgb{0, 0, 0})) << "bright_mode " << int{bright};
  }
}

// With both slots on one colour register the register keeps what was set last in each step.
TEST_F(PaletteEffects, TheLabelSlotIsSetBeforeTheLineSlot) {
  // In the opposite order the shared register would end with the label's {4, 15, 15}.
  startup_palette.colours[line_colour] = startup_palette.colours[label_colour];
  bright_mode = 0xFF;
  set_palette_effect(effect_fade_in);
  EXPECT_EQ(slot_colour(label_colour), (Rgb{13, 13, 0})) << "after the fade in";
  set_palette_effect(effect_bright_tint);
  EXPECT_EQ(slot_colour(label_colour), (Rgb{15, 13, 0})) << "after the tint";
}

TEST_F(PaletteEffects, FadesTouchOnlyTheTwoConstellationSlots) {
  // The ramp gives every slot a known grey first. The three effects then run without a reset in
  // between, and the other slots are compared after each one.
  set_palette_effect(effect_grey_ramp);
  for (uint8_t kind : {effect_fade_in, effect_bright_tint, effect_fade_out}) {
    set_palette_effect(kind);
    for (int s = 0; s < 16; ++s) {
      if (s == label_colour || s == line_colour) continue;
      EXPECT_EQ(slot_colour(s), (Rgb{grey_ramp[s], grey_ramp[s], grey_ramp[s]}))
          << "kind " << int{kind} << " slot " << s;
    }
  }
}

}  // namespace
