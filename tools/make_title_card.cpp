// Writes the title card "cpgfx.dat".
//
// Layout (2602 bytes): 194 unused bytes (zero), the title bitmap of 104 rows
// x 23 bytes (184 x 104 pixels, top row first, bit 7 of each byte leftmost,
// 1 inked), 16 unused bytes (zero). The card shows the name "vorq" in large
// rounded letters drawn from their centre lines, and under it "planetario"
// and the version in the text font that the program's own texts use, the
// subtitle enlarged twice with its pixels joined into strokes, the version
// as on the screen. Each pixel is inked when at least half of it lies inside a stroke,
// measured on a 4 x 4 grid of samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "platform/text_font.h"
#include "ui/title_card.h"

namespace {

constexpr int row_bytes = title_bitmap_width_bytes;
constexpr int width = row_bytes * 8;
constexpr int height = title_bitmap_rows;
constexpr int leading_bytes = title_bitmap_offset;
constexpr int trailing_bytes = title_image_bytes - title_bitmap_offset - row_bytes * height;
constexpr int samples = 4;

const char* const subtitle = "planetario";
const char* const version = "versione 1.0";

struct Vec {
  double x, y;
};

double distance_to_segment(Vec p, Vec a, Vec b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Distance to the arc of the circle (centre c, radius r) from angle from to
// angle to (degrees, counter-clockwise, 0 pointing right, 90 up the screen).
double distance_to_arc(Vec p, Vec c, double r, double from, double to) {
  double angle = std::atan2(c.y - p.y, p.x - c.x) * 180.0 / M_PI;
  if (angle < 0) angle += 360.0;
  if (angle >= from && angle <= to) return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r);
  auto end = [&](double a) {
    double rad = a * M_PI / 180.0;
    return std::hypot(p.x - c.x - r * std::cos(rad), p.y - c.y + r * std::sin(rad));
  };
  return std::min(end(from), end(to));
}

// A drawing: the distance from a point to the nearest centre line, the pen's
// half width, and the rows that the drawing can reach.
struct Shape {
  std::function<double(Vec)> distance;
  double pen;
  int top = 0, bottom = height;
};

using Bitmap = std::vector<uint8_t>;  // width x height, 1 inked

void ink(Bitmap& bitmap, const Shape& shape) {
  for (int y = std::max(shape.top, 0); y < std::min(shape.bottom, height); ++y)
    for (int x = 0; x < width; ++x) {
      int inside = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          Vec p{x + (sx + 0.5) / samples, y + (sy + 0.5) / samples};
          if (shape.distance(p) <= shape.pen) ++inside;
        }
      if (2 * inside >= samples * samples) bitmap[y * width + x] = 1;
    }
}

// The large name: lower-case letters 38 pixels high with an 8-pixel pen.
constexpr double name_top = 10.0;
constexpr double x_height = 38.0;
constexpr double name_pen = 4.0;
constexpr double letter_space = 5.0;

Shape name_shape() {
  const double top = name_top + name_pen, base = name_top + x_height - name_pen;
  const double ring = (x_height - 2 * name_pen) / 2.0, middle = (top + base) / 2.0;
  const double v_width = 34.0, o_width = x_height, r_width = 25.0, q_width = x_height;
  const double total = v_width + o_width + r_width + q_width + 3 * letter_space;
  const double v_left = (width - total) / 2.0;
  const double o_left = v_left + v_width + letter_space;
  const double r_left = o_left + o_width + letter_space;
  const double q_left = r_left + r_width + letter_space;
  const double r_arc = 13.5;
  const double descender = 13.0;
  const double q_foot = 7.0;
  return {[=](Vec p) {
            double d = distance_to_segment(p, {v_left + name_pen, top}, {v_left + v_width / 2.0, base});
            d = std::min(d, distance_to_segment(p, {v_left + v_width - name_pen, top}, {v_left + v_width / 2.0, base}));
            d = std::min(d, std::fabs(std::hypot(p.x - o_left - o_width / 2.0, p.y - middle) - ring));
            const double stem = r_left + name_pen;
            d = std::min(d, distance_to_segment(p, {stem, top}, {stem, base}));
            d = std::min(d, distance_to_arc(p, {stem + r_arc, top + r_arc}, r_arc, 35.0, 180.0));
            const Vec q_centre{q_left + q_width / 2.0, middle};
            d = std::min(d, std::fabs(std::hypot(p.x - q_centre.x, p.y - q_centre.y) - ring));
            d = std::min(d, distance_to_segment(p, {q_centre.x + ring, top}, {q_centre.x + ring, base + descender}));
            // A foot to the right on the descender, so the q is not taken for a g.
            d = std::min(d, distance_to_segment(p, {q_centre.x + ring, base + descender},
                                                {q_centre.x + ring + q_foot, base + descender}));
            return d;
          },
          name_pen};
}

bool inked(char ch, int column, int row) {
  return column >= 0 && column < text_glyph_width(ch) && row >= 0 && row < text_glyph_rows &&
         text_glyph(ch)[row][column] == '#';
}

// Pixels from the first column of text to its last inked one, at size 4.
int inked_width(const std::string& text) {
  int advance = 0;
  for (char ch : text) advance += text_advance(ch);
  return advance - text_glyph_gap;
}

// The centre lines of one glyph whose pixels are cell units apart, its top-left
// corner at origin: each inked pixel a point, joined to its inked neighbours
// below and to the right, and diagonally where no straight pair already joins them.
void glyph_segments(char ch, Vec origin, double cell, std::vector<std::pair<Vec, Vec>>& segments) {
  auto at = [&](int column, int row) { return Vec{origin.x + (column + 0.5) * cell, origin.y + (row + 0.5) * cell}; };
  for (int r = 0; r < text_glyph_rows; ++r)
    for (int c = 0; c < text_glyph_width(ch); ++c) {
      if (!inked(ch, c, r)) continue;
      segments.push_back({at(c, r), at(c, r)});
      if (inked(ch, c + 1, r)) segments.push_back({at(c, r), at(c + 1, r)});
      if (inked(ch, c, r + 1)) segments.push_back({at(c, r), at(c, r + 1)});
      if (inked(ch, c + 1, r + 1) && !inked(ch, c + 1, r) && !inked(ch, c, r + 1))
        segments.push_back({at(c, r), at(c + 1, r + 1)});
      if (inked(ch, c - 1, r + 1) && !inked(ch, c - 1, r) && !inked(ch, c, r + 1))
        segments.push_back({at(c, r), at(c - 1, r + 1)});
    }
}

// A line of text centred across the card, its capital top at row top, each
// pixel of the text font cell pixels wide.
Shape text_line(const std::string& text, double cell, double top, double pen) {
  double x = (width - inked_width(text) * cell) / 2.0;
  std::vector<std::pair<Vec, Vec>> segments;
  for (char ch : text) {
    glyph_segments(ch, {x, top}, cell, segments);
    x += text_advance(ch) * cell;
  }
  return {[segments](Vec p) {
            double d = 1e9;
            for (const auto& [a, b] : segments) d = std::min(d, distance_to_segment(p, a, b));
            return d;
          },
          pen, static_cast<int>(std::floor(top - pen)),
          static_cast<int>(std::ceil(top + text_glyph_rows * cell + pen)) + 1};
}

// A line of text in the text font at its own size, centred across the card,
// its capital top at row top: the glyphs' pixels as they are on the screen.
void ink_small_text(Bitmap& bitmap, const std::string& text, int top) {
  int x = (width - inked_width(text)) / 2;
  for (char ch : text) {
    for (int r = 0; r < text_glyph_rows; ++r)
      for (int c = 0; c < text_glyph_width(ch); ++c)
        if (inked(ch, c, r)) bitmap[(top + r) * width + x + c] = 1;
    x += text_advance(ch);
  }
}

std::vector<uint8_t> card_bytes(const Bitmap& bitmap) {
  std::vector<uint8_t> bytes(leading_bytes, 0);
  for (int y = 0; y < height; ++y)
    for (int b = 0; b < row_bytes; ++b) {
      uint8_t v = 0;
      for (int i = 0; i < 8; ++i)
        if (bitmap[y * width + 8 * b + i]) v |= static_cast<uint8_t>(0x80 >> i);
      bytes.push_back(v);
    }
  bytes.resize(bytes.size() + trailing_bytes, 0);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_title_card OUTPUT_FILE\n");
    return 2;
  }
  Bitmap bitmap(width * height, 0);
  ink(bitmap, name_shape());
  ink(bitmap, text_line(subtitle, 2.0, 68.0, 1.0));
  ink_small_text(bitmap, version, 91);
  std::vector<uint8_t> bytes = card_bytes(bitmap);
  if (!write_file_bytes(argv[1], bytes)) {
    std::fprintf(stderr, "make_title_card: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
