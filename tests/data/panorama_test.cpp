// The landscape panorama "ori.dat" as the build generates it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/generated_files.h"

namespace {

constexpr int width = 640;
constexpr int height = 40;
constexpr size_t plane_size = 3200;

enum Shade { sky = 0, distant = 1, nearer = 2, foreground = 3 };  // B only, A only, both

// The picture as shades: bit 1 from plane A, bit 0 from plane B.
using Picture = std::vector<std::vector<int>>;  // rows x columns

Picture shades(const std::string& bytes) {
  Picture p(height, std::vector<int>(width));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      size_t at = static_cast<size_t>(y * 80 + x / 8);
      int bit = 0x80 >> (x % 8);
      bool a = static_cast<uint8_t>(bytes[at]) & bit, b = static_cast<uint8_t>(bytes[plane_size + at]) & bit;
      p[y][x] = (a ? 2 : 0) | (b ? 1 : 0);
    }
  return p;
}

// Pixels of column x that differ from column x + 1 (the last column compared with the first).
int column_change(const Picture& p, int x) {
  int changed = 0;
  for (int y = 0; y < height; ++y) changed += p[y][x] != p[y][(x + 1) % width];
  return changed;
}

class Panorama : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bytes_ = data_file("ori.dat"); }
  void SetUp() override { ASSERT_EQ(bytes_.size(), 2 * plane_size); }
  static std::string bytes_;
};
std::string Panorama::bytes_;

// The picture repeats four times around the horizon, so its right edge meets
// its left edge: the change there is no larger than between most neighbouring columns.
TEST_F(Panorama, EdgesJoinWithoutASeam) {
  Picture p = shades(bytes_);
  std::vector<int> changes;
  for (int x = 0; x < width - 1; ++x) changes.push_back(column_change(p, x));
  std::sort(changes.begin(), changes.end());
  int seam = column_change(p, width - 1);
  EXPECT_LE(seam, changes[changes.size() * 9 / 10]) << "seam changes " << seam << " pixels";
}

// A seam made on purpose, the picture cut where its hills differ, is caught by the same measure.
TEST_F(Panorama, AMisjoinedCopyShowsItsSeam) {
  Picture p = shades(bytes_);
  Picture cut(height, std::vector<int>(width));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) cut[y][x] = p[std::min(height - 1, y + (x < 320 ? 0 : 4))][x];
  std::vector<int> changes;
  for (int x = 0; x < width - 1; ++x) changes.push_back(column_change(cut, x));
  std::sort(changes.begin(), changes.end());
  EXPECT_GT(column_change(cut, width - 1), changes[changes.size() * 9 / 10]);
}

// Depth from top to bottom: sky, then distant hills, nearer hills, and the
// foreground standing on them; the ground reaches the bottom everywhere.
TEST_F(Panorama, ShadesStandForDepth) {
  Picture p = shades(bytes_);
  int counts[4] = {0, 0, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ++counts[p[y][x]];
  EXPECT_GT(counts[sky], width * 4);
  EXPECT_GT(counts[distant], width * 4);
  EXPECT_GT(counts[nearer], width * 8);
  EXPECT_GT(counts[foreground], 500);
  for (int x = 0; x < width; ++x) {
    EXPECT_EQ(p[0][x], sky) << "column " << x << " reaches the top row";
    EXPECT_EQ(p[height - 1][x], nearer) << "column " << x;
    int first_land = 0;
    while (first_land < height && p[first_land][x] == sky) ++first_land;
    for (int y = first_land; y < height; ++y) EXPECT_NE(p[y][x], sky) << "sky under land at column " << x;
  }
}

// The compass label is written from row 31 of the panorama on in the
// foreground's colour, so the rows under it hold no foreground.
TEST_F(Panorama, GroundUnderTheCompassLabelIsPlain) {
  Picture p = shades(bytes_);
  for (int y = 31; y < height; ++y)
    for (int x = 0; x < width; ++x) EXPECT_NE(p[y][x], foreground) << "row " << y << ", column " << x;
}

}  // namespace
