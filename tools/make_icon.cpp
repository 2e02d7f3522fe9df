// Draws vorq's 48 x 48 icon: the Plough over a dark hill, in the program's own
// colours (the base palette's greys and the faded-in line colour). A scale
// draws each icon pixel as a square block, for the web page's larger icons.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "requests/pictures/png_file.h"

namespace {

constexpr int size = 48;

struct Rgb {
  unsigned char r, g, b;
};
static_assert(sizeof(Rgb) == 3, "pixels are written as packed red, green, blue");

// 6-bit palette levels scaled to 8 bits as the window shows them.
unsigned char level(int six_bits) { return static_cast<unsigned char>(six_bits * 255 / 63); }

const Rgb sky = {0, 0, 0};
const Rgb hill = {level(12), level(12), level(12)};        // slot 6 of the grey ramp
const Rgb far_hill = {level(6), level(6), level(6)};       // slot 2
const Rgb line_colour = {level(13), level(13), level(0)};  // constellation lines, faded in
const Rgb star = {level(63), level(63), level(63)};        // slot 14
const Rgb star_arm = {level(42), level(42), level(42)};    // slot 12

// The seven stars of the Plough, handle to bowl, in icon pixels.
const int plough[7][2] = {{4, 10}, {11, 8}, {17, 11}, {23, 15}, {25, 23}, {36, 24}, {38, 15}};

std::vector<Rgb> image(static_cast<size_t>(size) * size, sky);

void plot(int x, int y, Rgb c) {
  if (x >= 0 && x < size && y >= 0 && y < size) image[y * size + x] = c;
}

void draw_line(int x0, int y0, int x1, int y1, Rgb c) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (int i = 0;; ++i) {
    if ((i & 3) < 2) plot(x0, y0, c);  // dotted, as the program draws figures
    if (x0 == x1 && y0 == y1) return;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void draw_star(int x, int y) {
  plot(x, y, star);
  plot(x + 1, y, star_arm);
  plot(x - 1, y, star_arm);
  plot(x, y + 1, star_arm);
  plot(x, y - 1, star_arm);
}

void draw_landscape() {
  for (int x = 0; x < size; ++x) {
    int far_top = 38 - (x * (size - x)) / 160;
    int near_top = 42 - ((x - 30) * (x - 30) < 100 ? (100 - (x - 30) * (x - 30)) / 20 : 0);
    for (int y = far_top; y < size; ++y) plot(x, y, far_hill);
    for (int y = near_top; y < size; ++y) plot(x, y, hill);
  }
}

// Each pixel of the icon as a scale x scale block.
std::vector<Rgb> scaled_image(int scale) {
  std::vector<Rgb> out(static_cast<size_t>(size * scale) * (size * scale));
  for (int y = 0; y < size * scale; ++y) {
    for (int x = 0; x < size * scale; ++x)
      out[static_cast<size_t>(y) * (size * scale) + x] = image[(y / scale) * size + x / scale];
  }
  return out;
}

// The scale argument: a whole number from 1 to 16, or 0 when it is not one.
int parse_scale(const char* text) {
  char* end = nullptr;
  long scale = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0' && scale >= 1 && scale <= 16 ? static_cast<int>(scale) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  int scale = argc == 3 ? parse_scale(argv[2]) : 1;
  if ((argc != 2 && argc != 3) || scale == 0) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.png [SCALE 1-16]\n");
    return 2;
  }
  draw_landscape();
  for (int i = 0; i + 1 < 7; ++i)
    draw_line(plough[i][0], plough[i][1], plough[i + 1][0], plough[i + 1][1], line_colour);
  draw_line(plough[6][0], plough[6][1], plough[3][0], plough[3][1], line_colour);
  for (const auto& s : plough) draw_star(s[0], s[1]);
  std::vector<Rgb> out = scaled_image(scale);
  if (!write_rgb_png(argv[1], size * scale, size * scale, &out[0].r)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
