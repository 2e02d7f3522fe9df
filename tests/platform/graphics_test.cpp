// The drawing calls on the screen planes: styles, clipping, fills, palette and text.
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/text_font.h"

namespace {

class Graphics : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = vga_driver, mode = vga_hi_mode;
    initgraph(&driver, &mode, "");
    setlinestyle(solid_line, 1, 1);
  }
  // The run of lit pixels (slot != 0) along row y from x0 to x1, as a string of '#' and '.'.
  static std::string row_pattern(int y, int x0, int x1) {
    std::string s;
    for (int x = x0; x <= x1; ++x) s += screen_pixel(x, y) ? '#' : '.';
    return s;
  }
  static int lit_pixels() {
    int n = 0;
    for (int y = 0; y < screen_height; ++y)
      for (int x = 0; x < screen_width; ++x) n += screen_pixel(x, y) != 0;
    return n;
  }
};

TEST_F(Graphics, PixelSlotsGoToTheirPlanes) {
  putpixel(9, 0, 9);  // planes 0 and 3
  EXPECT_EQ(screen_planes[0][1], 0x40);
  EXPECT_EQ(screen_planes[1][1], 0x00);
  EXPECT_EQ(screen_planes[2][1], 0x00);
  EXPECT_EQ(screen_planes[3][1], 0x40);
  EXPECT_EQ(screen_pixel(9, 0), 9);
  putpixel(639, 479, 0x1F);  // only the low four bits count
  EXPECT_EQ(screen_pixel(639, 479), 15);
}

TEST_F(Graphics, LineStyles) {
  setcolor(15);
  line(0, 10, 15, 10);
  EXPECT_EQ(row_pattern(10, 0, 15), "################");
  setlinestyle(dotted_line, 1, 1);
  line(0, 20, 15, 20);
  EXPECT_EQ(row_pattern(20, 0, 15), "##..##..##..##..");
  line(15, 30, 0, 30);  // the pattern starts at the line's first point
  EXPECT_EQ(row_pattern(30, 0, 15), "..##..##..##..##");
}

TEST_F(Graphics, LinesAreClippedToTheScreen) {
  setcolor(3);
  line(-30, -30, 510, 510);
  line(-1000, 240, 2000, 240);
  EXPECT_EQ(screen_pixel(0, 0), 3);
  EXPECT_EQ(screen_pixel(639, 240), 3);
  EXPECT_EQ(screen_pixel(0, 240), 3);
  line(-50, -50, -10, -10);  // wholly outside: nothing
  line(700, 100, 800, 100);
  EXPECT_EQ(screen_pixel(639, 100), 0);
}

TEST_F(Graphics, BarFillsBothCornersWithoutOutline) {
  setfillstyle(solid_fill, 4);
  setcolor(7);
  bar(10, 10, 12, 11);
  EXPECT_EQ(lit_pixels(), 6);
  EXPECT_EQ(screen_pixel(10, 10), 4);
  EXPECT_EQ(screen_pixel(12, 11), 4);
  EXPECT_EQ(screen_pixel(13, 11), 0);
  bar(630, 470, 700, 500);  // clipped, not dropped
  EXPECT_EQ(screen_pixel(639, 479), 4);
}

TEST_F(Graphics, RectangleIsTheOutline) {
  setcolor(5);
  rectangle(100, 100, 104, 103);
  EXPECT_EQ(row_pattern(100, 99, 105), ".#####.");
  EXPECT_EQ(row_pattern(101, 99, 105), ".#...#.");
  EXPECT_EQ(row_pattern(103, 99, 105), ".#####.");
}

TEST_F(Graphics, ClearAndPalette) {
  putpixel(5, 5, 7);
  cleardevice();
  EXPECT_EQ(lit_pixels(), 0);
  PaletteRecord p;
  getpalette(&p);
  const int mapping[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_EQ(p.size, 16);
  for (int s = 0; s < 16; ++s) EXPECT_EQ(p.colours[s], mapping[s]) << "slot " << s;
  setrgbpalette(p.colours[14], 63, 32, 0);
  uint8_t rgb[3];
  slot_rgb(14, rgb);
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], 129);  // 32 * 255 / 63
  EXPECT_EQ(rgb[2], 0);
}

// Text at size 4: capitals 7 pixels high from the given top, each glyph as
// wide as its ink with a blank column after it, solid in the current colour.
TEST_F(Graphics, SmallFontMetrics) {
  settextstyle(small_font, horizontal_text, 4);
  setlinestyle(dotted_line, 1, 1);
  setcolor(9);
  outtextxy(100, 50, "EST");
  int top = 480, bottom = -1, left = 640, right = -1;
  std::vector<bool> column_inked(screen_width);
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (screen_pixel(x, y)) {
        EXPECT_EQ(screen_pixel(x, y), 9);
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
        column_inked[x] = true;
      }
  EXPECT_EQ(top, 50);
  EXPECT_EQ(bottom, 56);
  EXPECT_EQ(left, 100);
  EXPECT_EQ(right, 116);
  EXPECT_FALSE(column_inked[105]) << "E and S touch";
  EXPECT_FALSE(column_inked[111]) << "S and T touch";
}

// What textwidth answers is where outtextxy puts the next character: the
// last inked column of a text is the one before it, at every size.
TEST_F(Graphics, TextWidthFollowsTheGlyphs) {
  struct Case {
    const char* text;
    int size;
    int width;
  };
  const Case cases[] = {
      {"EST", 4, 18},          {"...", 4, 9},    {"22:00", 4, 25},           {"il1I!", 4, 15},
      {"TEMPO LOCALE", 4, 72}, {"Marte", 4, 26}, {"Tempo  indietro", 4, 78}, {"EST", 8, 36},
  };
  for (const Case& c : cases) {
    cleardevice();
    settextstyle(small_font, horizontal_text, c.size);
    setcolor(9);
    outtextxy(10, 50, c.text);
    int right = -1;
    for (int y = 0; y < screen_height; ++y)
      for (int x = 0; x < screen_width; ++x)
        if (screen_pixel(x, y)) right = std::max(right, x);
    const int gap = text_glyph_gap * c.size / 4;
    EXPECT_EQ(textwidth(c.text), c.width) << "'" << c.text << "' at size " << c.size;
    EXPECT_EQ(right, 10 + textwidth(c.text) - gap - 1) << "'" << c.text << "' at size " << c.size;
  }
}

// A glyph's rows are as long as its width and its ink reaches both its first
// and its last column, so the advance is its inked width and one blank column.
// Capitals and digits stand 7 rows high with nothing below the baseline; the
// characters a reader expects narrow take at most 3 columns.
TEST_F(Graphics, GlyphsAreAsWideAsTheirInk) {
  auto column_inked = [](char c, int column) {
    for (int r = 0; r < text_glyph_rows; ++r)
      if (text_glyph(c)[r][column] == '#') return true;
    return false;
  };
  auto row_inked = [](char c, int row) { return std::strchr(text_glyph(c)[row], '#') != nullptr; };
  for (int code = text_first_char; code <= text_last_char; ++code) {
    const char c = static_cast<char>(code);
    const int width = text_glyph_width(c);
    EXPECT_GE(width, 1) << "'" << c << "'";
    EXPECT_LE(width, text_glyph_max_columns) << "'" << c << "'";
    EXPECT_EQ(text_advance(c), width + text_glyph_gap) << "'" << c << "'";
    for (int r = 0; r < text_glyph_rows; ++r)
      EXPECT_EQ(std::strlen(text_glyph(c)[r]), static_cast<size_t>(width)) << "'" << c << "' row " << r;
    if (c == ' ') continue;
    EXPECT_TRUE(column_inked(c, 0)) << "'" << c << "' has a blank first column";
    EXPECT_TRUE(column_inked(c, width - 1)) << "'" << c << "' has a blank last column";
    if (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) {
      EXPECT_TRUE(row_inked(c, 0) && row_inked(c, 6)) << "'" << c << "' is not 7 rows high";
      EXPECT_FALSE(row_inked(c, 7) || row_inked(c, 8)) << "'" << c << "' reaches below the baseline";
    }
  }
  for (char c : std::string(".:,'!ilIjtfr1")) EXPECT_LE(text_glyph_width(c), 3) << "'" << c << "'";
  for (char c : std::string("gjpqy")) EXPECT_TRUE(row_inked(c, 8)) << "'" << c << "' has no descender";
}

// Every printable character has its own glyph, at least 3 pixels away from
// any other's when both stand at the start of a cell, so that no two can be
// taken for each other; only the blank is nearer, to the 2-pixel full stop,
// which it cannot be taken for.
TEST_F(Graphics, GlyphsDifferFromEachOther) {
  auto pixels = [](int code) {
    std::vector<bool> bits;
    const char c = static_cast<char>(code);
    for (int r = 0; r < text_glyph_rows; ++r)
      for (int col = 0; col < text_glyph_max_columns; ++col)
        bits.push_back(col < text_glyph_width(c) && text_glyph(c)[r][col] == '#');
    return bits;
  };
  for (int a = text_first_char; a <= text_last_char; ++a)
    for (int b = a + 1; b <= text_last_char; ++b) {
      std::vector<bool> pa = pixels(a), pb = pixels(b);
      int differing = 0;
      for (size_t i = 0; i < pa.size(); ++i) differing += pa[i] != pb[i];
      EXPECT_GE(differing, a == ' ' ? 2 : 3) << "'" << static_cast<char>(a) << "' and '" << static_cast<char>(b) << "'";
    }
  // Characters outside the font draw as '?'.
  EXPECT_EQ(text_glyph('\x7f'), text_glyph('?'));
}

TEST_F(Graphics, ScreenConversionMatchesPixels) {
  static uint32_t argb[screen_width * screen_height];
  setrgbpalette(palette_slot_registers[6], 10, 20, 30);
  putpixel(17, 3, 6);
  screen_to_argb(argb);
  uint8_t rgb[3];
  slot_rgb(6, rgb);
  EXPECT_EQ(argb[3 * screen_width + 17], 0xFF000000u | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]);
  EXPECT_EQ(argb[3 * screen_width + 16], 0xFF000000u);
}

// The window reads rows of slots and the page pixels of its own byte order:
// both must agree with the planes pixel for pixel, across byte edges.
TEST_F(Graphics, RowSlotsAndPixelsAgreeWithThePlanes) {
  for (int y : {0, 7, 479}) {
    for (int x = 0; x < screen_width; ++x) screen_set_pixel(x, y, static_cast<uint8_t>((x * 7 + y) % 16));
  }
  static uint32_t pixels[screen_width * screen_height];
  uint32_t colours[16];
  for (int s = 0; s < 16; ++s) colours[s] = 0x1000u * static_cast<uint32_t>(s) + 1;
  screen_to_pixels(colours, pixels);
  for (int y : {0, 7, 479}) {
    uint8_t slots[screen_width];
    screen_row_slots(y, slots);
    for (int x = 0; x < screen_width; ++x) {
      ASSERT_EQ(slots[x], screen_pixel(x, y)) << "row slots at (" << x << ", " << y << ")";
      ASSERT_EQ(pixels[y * screen_width + x], colours[screen_pixel(x, y)]) << "pixel at (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
