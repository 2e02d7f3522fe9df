// The reds of night mode: the text's brightness and everything above it read
// at 4.5:1 on black, as the contrast of the sRGB colours a screen shows is
// measured, and no colour overtakes a brighter one.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/screen.h"

namespace {

// The contrast of a 6-bit red, scaled to 8 bits as the screens show it, against black.
double contrast_on_black(uint8_t red) {
  const double c = (red * 255 / 63) / 255.0;
  const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  return (0.2126 * linear + 0.05) / 0.05;
}

TEST(NightRed, TextReadsAndTheOrderOfBrightnessIsKept) {
  struct Case {
    const char* name;
    uint8_t brightness, red;
  };
  const Case cases[] = {
      {"black stays black", 0, 0},
      {"the dimmest text takes the lowest readable red", night_text_brightness, night_text_red},
      {"white stays the brightest red", 63, 63},
      {"a colour just below the text, scaled", 8, 52},
  };
  for (const Case& c : cases) EXPECT_EQ(night_red(c.brightness), c.red) << c.name;
  EXPECT_LT(contrast_on_black(night_text_red - 1), 4.5) << "the lowest readable red is the least one that reads";
  for (int b = 0; b < 63; ++b) {
    EXPECT_LE(night_red(static_cast<uint8_t>(b)), night_red(static_cast<uint8_t>(b + 1))) << "brightness " << b;
    if (b >= night_text_brightness) {
      EXPECT_GE(contrast_on_black(night_red(static_cast<uint8_t>(b))), 4.5) << "brightness " << b;
    }
  }
}

}  // namespace
