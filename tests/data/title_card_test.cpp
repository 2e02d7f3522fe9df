// The title card "cpgfx.dat" as the build generates it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/generated_files.h"

namespace {

constexpr size_t file_size = 2602;
constexpr size_t bitmap_offset = 194;
constexpr int width = 184;
constexpr int height = 104;

std::vector<std::vector<bool>> bitmap(const std::string& bytes) {
  std::vector<std::vector<bool>> b(height, std::vector<bool>(width));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      b[y][x] = static_cast<uint8_t>(bytes[bitmap_offset + y * 23 + x / 8]) & (0x80 >> (x % 8));
  return b;
}

// Rows with ink, as bands of consecutive rows: (first row, rows).
std::vector<std::pair<int, int>> ink_bands(const std::vector<std::vector<bool>>& b) {
  std::vector<std::pair<int, int>> bands;
  bool in_band = false;
  for (int y = 0; y < height; ++y) {
    bool ink = false;
    for (bool p : b[y]) ink = ink || p;
    if (ink && !in_band) bands.push_back({y, 0});
    if (ink) ++bands.back().second;
    in_band = ink;
  }
  return bands;
}

class TitleCard : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bytes_ = data_file("cpgfx.dat"); }
  void SetUp() override { ASSERT_GE(bytes_.size(), file_size); }
  static std::string bytes_;
};
std::string TitleCard::bytes_;

TEST_F(TitleCard, UnusedBytesAreZero) {
  for (size_t i = 0; i < bitmap_offset; ++i) EXPECT_EQ(bytes_[i], 0) << "byte " << i;
  for (size_t i = bitmap_offset + 2392; i < file_size; ++i) EXPECT_EQ(bytes_[i], 0) << "byte " << i;
}

// The card sits inside a panel two pixels wider on each side, so the ink keeps off the bitmap's edges.
TEST_F(TitleCard, InkKeepsClearOfTheEdges) {
  auto b = bitmap(bytes_);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (x < 3 || x >= width - 3 || y < 3 || y >= height - 3) {
        EXPECT_FALSE(b[y][x]) << "(" << x << ", " << y << ")";
      }
}

// Three lines from top to bottom: the name, large, then two smaller lines.
TEST_F(TitleCard, ShowsALargeNameAndTwoSmallerLines) {
  auto bands = ink_bands(bitmap(bytes_));
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_GE(bands[0].second, 40) << "the name";
  EXPECT_LT(bands[1].second, bands[0].second / 2) << "the subtitle";
  EXPECT_LT(bands[2].second, bands[1].second + 2) << "the version";
  int inked = 0;
  for (const auto& row : bitmap(bytes_))
    for (bool p : row) inked += p;
  EXPECT_GT(inked, width * height / 10);
  EXPECT_LT(inked, width * height / 2);
}

}  // namespace
