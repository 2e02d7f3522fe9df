// Writes the title card "cpgfx.dat".
//
// Layout (2602 bytes): 194 unused bytes (zero), the title bitmap of 104 rows
// x 23 bytes (184 x 104 pixels, top row first, bit 7 of each byte leftmost,
// 1 inked), 16 unused bytes (zero). The card shows the name "vorq" in large
// rounded letters drawn from their centre lines, and under it "planetario"
// and the version in the Hershey simplex font that the program's own texts
// use. Each pixel is inked when at least half of it lies inside a stroke,
// measured on a 4 x 4 grid of samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ui/panels.h"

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
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  t = std::clamp(t, 0.0, 1.0);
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
            return d;
          },
          name_pen};
}

// One glyph of a Hershey font: its left and right bounds and its strokes.
struct HersheyGlyph {
  int left = 0, right = 0;
  std::vector<std::vector<Vec>> strokes;
};

// Reads a .jhf file: records for ASCII 32 onwards, each a 5-column number, a
// 3-column count of coordinate pairs, the pairs as characters offset from
// 'R' (the first pair the bounds, " R" lifting the pen); records may wrap.
std::vector<HersheyGlyph> read_hershey(const char* path) {
  std::ifstream in(path);
  std::string text, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line + '\n';
  }
  std::vector<HersheyGlyph> glyphs;
  size_t at = 0;
  auto next = [&]() {
    while (at < text.size() && text[at] == '\n') ++at;
    return at < text.size() ? text[at++] : '\0';
  };
  while (true) {
    while (at < text.size() && text[at] == '\n') ++at;
    if (at + 8 > text.size()) break;
    std::string header;
    for (int i = 0; i < 8; ++i) header += next();
    int pairs = std::atoi(header.substr(5, 3).c_str());
    HersheyGlyph g;
    g.left = next() - 'R';
    g.right = next() - 'R';
    g.strokes.emplace_back();
    for (int i = 1; i < pairs; ++i) {
      char cx = next(), cy = next();
      if (cx == ' ' && cy == 'R')
        g.strokes.emplace_back();
      else
        g.strokes.back().push_back({static_cast<double>(cx - 'R'), static_cast<double>(cy - 'R')});
    }
    glyphs.push_back(g);
  }
  return glyphs;
}

const HersheyGlyph* hershey_glyph(const std::vector<HersheyGlyph>& font, char ch) {
  size_t index = static_cast<size_t>(ch - 32);
  return ch >= 32 && index < font.size() ? &font[index] : nullptr;
}

double hershey_width(const std::vector<HersheyGlyph>& font, const std::string& text, double scale) {
  double w = 0;
  for (char ch : text)
    if (const HersheyGlyph* g = hershey_glyph(font, ch)) w += (g->right - g->left) * scale;
  return w;
}

// A line of text centred across the card, its baseline at row baseline.
Shape hershey_line(const std::vector<HersheyGlyph>& font, const std::string& text, double scale, double baseline,
                   double pen) {
  std::vector<std::pair<Vec, Vec>> segments;
  double x = (width - hershey_width(font, text, scale)) / 2.0;
  // The font's baseline lies 9 units below its origin.
  const double origin = baseline - 9.0 * scale;
  for (char ch : text) {
    const HersheyGlyph* g = hershey_glyph(font, ch);
    if (!g) continue;
    for (const std::vector<Vec>& stroke : g->strokes)
      for (size_t i = 0; i + 1 < stroke.size(); ++i)
        segments.push_back({{x + (stroke[i].x - g->left) * scale, origin + stroke[i].y * scale},
                            {x + (stroke[i + 1].x - g->left) * scale, origin + stroke[i + 1].y * scale}});
    x += (g->right - g->left) * scale;
  }
  double top = height, bottom = 0;
  for (const auto& [a, b] : segments) {
    top = std::min({top, a.y, b.y});
    bottom = std::max({bottom, a.y, b.y});
  }
  return {[segments](Vec p) {
            double d = 1e9;
            for (const auto& [a, b] : segments) d = std::min(d, distance_to_segment(p, a, b));
            return d;
          },
          pen, static_cast<int>(std::floor(top - pen)), static_cast<int>(std::ceil(bottom + pen)) + 1};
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
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_title_card HERSHEY_FONT OUTPUT_FILE\n");
    return 2;
  }
  std::vector<HersheyGlyph> font = read_hershey(argv[1]);
  if (font.size() < 95) {
    std::fprintf(stderr, "make_title_card: %s is not a Hershey font of ASCII glyphs\n", argv[1]);
    return 1;
  }
  Bitmap bitmap(width * height, 0);
  ink(bitmap, name_shape());
  ink(bitmap, hershey_line(font, subtitle, 0.62, 82.0, 1.0));
  ink(bitmap, hershey_line(font, version, 0.45, 100.0, 0.75));
  std::vector<uint8_t> bytes = card_bytes(bitmap);
  std::FILE* f = std::fopen(argv[2], "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "make_title_card: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
