/*
 * Draws lines, bars, rectangles and text in 16 colours on the screen planes, behind BGI-style
 * calls. The set calls store a colour, line pattern, fill colour or text size that later drawing
 * calls use, and initgraph puts these back to their defaults. Lines, glyphs and single pixels go
 * through plot, which drops what lies off the screen; bar clips its own corners and fills whole
 * spans.
 */
#include "platform/graphics.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/host.h"
#include "platform/screen.h"
#include "platform/text_font.h"

namespace {

constexpr uint16_t solid_pattern = 0xFFFF;
// Two pixels on, two off.
constexpr uint16_t dotted_pattern = 0xCCCC;

int current_colour = 15;
uint16_t line_pattern = solid_pattern;
int fill_colour = 15;
int text_size = 4;

bool on_screen(int x, int y) { return x >= 0 && x < screen_width && y >= 0 && y < screen_height; }

void plot(int x, int y, int colour) {
  if (on_screen(x, y)) screen_set_pixel(x, y, static_cast<uint8_t>(colour & 15));
}

// Bresenham from (x1, y1) to (x2, y2), both ends included; bit 15 of the
// pattern is the first pixel, and the pattern repeats every 16 pixels.
void draw_line(int x1, int y1, int x2, int y2, uint16_t pattern, int colour) {
  // dy is kept negative, so one error term serves both axes. From (0,0) to (4,2), err starts at 4
  // - 2 = 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (int i = 0;; ++i) {
    // The pattern advances on off-screen pixels too, so clipping does not shift the dots.
    if (pattern & (0x8000 >> (i & 15))) plot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Pixels per glyph pixel: whole multiples of size 4, never less than one.
int text_scale() { return text_size >= 4 ? text_size / 4 : 1; }

// One glyph with its top-left corner at (x, y), each of its pixels a scale x scale block.
void draw_glyph(int x, int y, char c, int scale) {
  // Only '#' cells are plotted; the background shows through the rest.
  const char* const* rows = text_glyph(c);
  const int columns = text_glyph_width(c);
  for (int r = 0; r < text_glyph_rows; ++r)
    for (int col = 0; col < columns; ++col)
      if (rows[r][col] == '#')
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) plot(x + col * scale + dx, y + r * scale + dy, current_colour);
}

}  // namespace

int registerbgidriver(const void*) { return 0; }
int registerbgifont(const void*) { return 0; }

// The arguments are ignored. The screen is opened before its registers and planes are reset.
void initgraph(int*, int*, const char*) {
  host_open_screen();
  reset_colour_registers();
  cleardevice();
  current_colour = 15;
  line_pattern = solid_pattern;
  fill_colour = 15;
  text_size = 4;
}

void closegraph() { host_close_screen(); }

void cleardevice() {
  std::memset(screen_planes, 0, sizeof screen_planes);
  screen_changed = true;
}

void getpalette(PaletteRecord* palette) {
  palette->size = 16;
  for (int s = 0; s < 16; ++s) palette->colours[s] = static_cast<int8_t>(palette_slot_registers[s]);
}

void setrgbpalette(int reg, int red, int green, int blue) {
  uint8_t* r = colour_registers[reg & 0xFF];
  // Each part keeps its low six bits: 64 wraps to 0 rather than stopping at 63.
  r[0] = static_cast<uint8_t>(red & 63);
  r[1] = static_cast<uint8_t>(green & 63);
  r[2] = static_cast<uint8_t>(blue & 63);
  screen_changed = true;
}

void setcolor(int colour) { current_colour = colour & 15; }
int getcolor() { return current_colour; }

void setlinestyle(int style, unsigned, int) { line_pattern = style == dotted_line ? dotted_pattern : solid_pattern; }

void setfillstyle(int, int colour) { fill_colour = colour & 15; }

// Sizes 4 to 7 draw at scale 1 and 8 at scale 2; zero or less falls back to 4.
void settextstyle(int, int, int size) { text_size = size > 0 ? size : 4; }

void bar(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (right >= screen_width) right = screen_width - 1;
  if (bottom >= screen_height) bottom = screen_height - 1;
  // A bar wholly off the screen has its corners crossed by the clamping and is dropped here.
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) screen_fill_span(y, left, right, static_cast<uint8_t>(fill_colour));
}

// Each side is a line of its own, so a dotted pattern starts afresh at every corner.
void rectangle(int left, int top, int right, int bottom) {
  line(left, top, right, top);
  line(right, top, right, bottom);
  line(right, bottom, left, bottom);
  line(left, bottom, left, top);
}

void line(int x1, int y1, int x2, int y2) { draw_line(x1, y1, x2, y2, line_pattern, current_colour); }

void putpixel(int x, int y, int colour) { plot(x, y, colour); }

void outtextxy(int x, int y, const char* text) {
  const int scale = text_scale();
  for (const char* c = text; *c; ++c) {
    draw_glyph(x, y, *c, scale);
    x += text_advance(*c) * scale;
  }
}

// Sums the same advances at the same scale as outtextxy, so the two must change together.
int textwidth(const char* text) {
  int width = 0;
  for (const char* c = text; *c; ++c) width += text_advance(*c);
  return width * text_scale();
}
