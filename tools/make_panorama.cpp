// Writes the landscape panorama "ori.dat".
//
// Two bit planes A and B of 40 rows x 80 bytes (640 pixels, bit 7 of each
// byte leftmost), A first. The picture covers 90 degrees of the horizon and is
// shown four times around it, so its left and right edges join: every profile
// is a sum of waves that repeat after 640 pixels, and the details that stand
// on the ground wrap round the edge. The three shades the planes give stand
// for depth: distant hills in B only, nearer hills in A only, foreground
// details (trees, a village) in both. The picture comes from a fixed seed and
// the generator's own random numbers, so every run writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "display/horizon.h"
#include "file_bytes.h"

namespace {

constexpr int width = 640;
constexpr int row_bytes = width / 8;
constexpr int height = horizon_plane_bytes / row_bytes;
constexpr uint32_t seed = 0x766f7271;

// The ground line lies no lower than this row, so the foreground that stands
// on it keeps above row 31: from there on (at the lowest view) the compass
// label is written in the foreground's colour, over the nearer hills.
constexpr int lowest_ground_row = 29;

enum Shade : uint8_t { sky = 0, distant = 1, nearer = 2, foreground = 3 };

// A small generator of its own (xorshift), so the picture depends on no library's random numbers.
struct Random {
  uint32_t state;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double unit() { return next() / 4294967296.0; }                                        // 0 <= u < 1
  int between(int lo, int hi) { return lo + static_cast<int>(next() % (hi - lo + 1)); }  // lo..hi
};

struct Picture {
  std::vector<uint8_t> shade = std::vector<uint8_t>(width * height, sky);
  void set(int x, int y, Shade s) {
    if (y < 0 || y >= height) return;
    shade[y * width + ((x % width) + width) % width] = s;
  }
};

// Top rows of a ridge line: base plus waves of whole periods across the
// picture, scaled so that the largest departure from base is amplitude.
std::vector<int> ridge(Random& random, double base, double amplitude, int lowest, int highest) {
  std::vector<double> h(width, 0.0);
  for (int k = lowest; k <= highest; ++k) {
    double a = (0.3 + random.unit()) / k;
    double phase = 2.0 * M_PI * random.unit();
    for (int x = 0; x < width; ++x) h[x] += a * std::sin(2.0 * M_PI * k * x / width + phase);
  }
  double peak = 0.0;
  for (double v : h) peak = std::max(peak, std::fabs(v));
  std::vector<int> rows(width);
  for (int x = 0; x < width; ++x) rows[x] = static_cast<int>(std::lround(base + h[x] * amplitude / peak));
  return rows;
}

void fill_below(Picture& p, const std::vector<int>& top, Shade s) {
  for (int x = 0; x < width; ++x)
    for (int y = std::max(top[x], 0); y < height; ++y) p.set(x, y, s);
}

void rectangle(Picture& p, int left, int top, int w, int h, Shade s) {
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x) p.set(x, y, s);
}

// A spruce: a narrow triangle on a short trunk, standing on row ground.
void conifer(Picture& p, int x, int ground, int h) {
  rectangle(p, x, ground - 1, 1, 3, foreground);
  for (int i = 0; i < h; ++i) {
    int half = (i + 1) / 3;
    rectangle(p, x - half, ground - h - 1 + i, 2 * half + 1, 1, foreground);
  }
}

// A broad-leaved tree: a round crown on a trunk.
void round_tree(Picture& p, int x, int ground, int radius) {
  int trunk = radius + 1;
  rectangle(p, x, ground - trunk, 1, trunk + 2, foreground);
  int cy = ground - trunk - radius + 1;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius - 1; dx <= radius + 1; ++dx)
      if (dx * dx * 4 + dy * dy * 5 <= radius * radius * 5 + 2) p.set(x + dx, cy + dy, foreground);
}

// A house with a pitched roof, a chimney and two dark windows.
void house(Picture& p, int left, int ground, int w, int h) {
  rectangle(p, left, ground - h, w, h + 2, foreground);
  int roof = (w + 1) / 2;
  for (int i = 0; i < roof / 2 + 1; ++i)
    rectangle(p, left - 1 + 2 * i, ground - h - 1 - i, w + 2 - 4 * i, 1, foreground);
  rectangle(p, left + w - 4, ground - h - roof / 2 - 1, 2, roof / 2, foreground);
  rectangle(p, left + 2, ground - h + 2, 2, 2, nearer);
  rectangle(p, left + w - 4, ground - h + 2, 2, 2, nearer);
}

// A church: a nave with a bell tower and its spire.
void church(Picture& p, int left, int ground) {
  house(p, left, ground, 14, 6);
  int tower = left + 14;
  rectangle(p, tower, ground - 13, 5, 15, foreground);
  rectangle(p, tower + 2, ground - 11, 1, 2, nearer);
  for (int i = 0; i < 6; ++i) rectangle(p, tower + i / 3, ground - 14 - i, 5 - 2 * (i / 3), 1, foreground);
  rectangle(p, tower + 2, ground - 21, 1, 2, foreground);
}

// The ground line at x, which the foreground stands on.
int ground_at(const std::vector<int>& ground, int x) { return ground[((x % width) + width) % width]; }

void village(Picture& p, Random& random, const std::vector<int>& ground, int centre) {
  int x = centre - 30;
  house(p, x, ground_at(ground, x + 5), 11, 5);
  round_tree(p, x + 15, ground_at(ground, x + 15), 3);
  church(p, x + 20, ground_at(ground, x + 27));
  house(p, x + 44, ground_at(ground, x + 50), 13, 6);
  conifer(p, x + 61, ground_at(ground, x + 61), random.between(7, 10));
  house(p, x + 65, ground_at(ground, x + 70), 9, 4);
}

// A wood: spruces and round trees of varied height, a few pixels apart.
void wood(Picture& p, Random& random, const std::vector<int>& ground, int left, int right) {
  for (int x = left; x < right; x += random.between(3, 6)) {
    if (random.unit() < 0.6)
      conifer(p, x, ground_at(ground, x), random.between(6, 12));
    else
      round_tree(p, x, ground_at(ground, x), random.between(2, 4));
  }
}

Picture landscape() {
  Random random{seed};
  Picture p;
  std::vector<int> far = ridge(random, 12.0, 9.0, 1, 24);
  std::vector<int> ground = ridge(random, 26.0, 3.0, 2, 14);
  for (int x = 0; x < width; ++x) {
    ground[x] = std::min(ground[x], lowest_ground_row);
    far[x] = std::min(far[x], ground[x] - 2);
  }
  fill_below(p, far, distant);
  fill_below(p, ground, nearer);
  village(p, random, ground, 200);
  wood(p, random, ground, 420, 520);
  wood(p, random, ground, 610, 660);  // across the right edge, onto the left one
  for (int i = 0; i < 12; ++i) {
    int x = random.between(0, width - 1);
    if (x > 160 && x < 290) continue;  // the village
    round_tree(p, x, ground_at(ground, x), random.between(2, 3));
  }
  return p;
}

std::vector<uint8_t> planes(const Picture& p) {
  std::vector<uint8_t> bytes(2 * row_bytes * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t s = p.shade[y * width + x];
      uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      int at = y * row_bytes + x / 8;
      if (s == nearer || s == foreground) bytes[at] |= bit;
      if (s == distant || s == foreground) bytes[row_bytes * height + at] |= bit;
    }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_panorama OUTPUT_FILE\n");
    return 2;
  }
  std::vector<uint8_t> bytes = planes(landscape());
  if (!write_file_bytes(argv[1], bytes)) {
    std::fprintf(stderr, "make_panorama: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
