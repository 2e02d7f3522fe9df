// screen_fill_span against the same pixels written one at a time.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/screen.h"

namespace {

// Every span that starts and ends anywhere in three bytes of a row, on planes
// holding a pattern, for each slot: the planes must come out the same.
TEST(ScreenFillSpan, MatchesPixelByPixelWritesForEveryEdgeAndSlot) {
  static uint8_t want[4][plane_bytes];
  for (int slot = 0; slot < 16; ++slot) {
    for (int left = 0; left < 24; ++left) {
      for (int right = left; right < 24; ++right) {
        const int x0 = 8 + left, x1 = 8 + right, y = 3;
        for (int p = 0; p < 4; ++p) {
          for (int i = 0; i < plane_bytes; ++i) screen_planes[p][i] = static_cast<uint8_t>(i * 37 + p * 101);
        }
        std::memcpy(want, screen_planes, sizeof want);
        for (int x = x0; x <= x1; ++x) {
          for (int p = 0; p < 4; ++p) {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
            uint8_t& b = want[p][y * plane_row_bytes + (x >> 3)];
            b = static_cast<uint8_t>((slot & (1 << p)) ? (b | bit) : (b & ~bit));
          }
        }
        screen_fill_span(y, x0, x1, static_cast<uint8_t>(slot));
        ASSERT_EQ(std::memcmp(want, screen_planes, sizeof want), 0)
            << "slot " << slot << ", pixels " << x0 << ".." << x1;
      }
    }
  }
  // The last byte of the row and of the screen.
  std::memset(screen_planes, 0, sizeof want);
  screen_fill_span(screen_height - 1, screen_width - 3, screen_width - 1, 9);
  for (int x = screen_width - 4; x < screen_width; ++x) {
    EXPECT_EQ(screen_pixel(x, screen_height - 1), x >= screen_width - 3 ? 9 : 0) << x;
  }
}

}  // namespace
