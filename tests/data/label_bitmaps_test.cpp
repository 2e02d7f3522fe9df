// The constellation-name bitmaps "nom.dat" as the build generates them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/generated_files.h"

namespace {

constexpr size_t file_size = 16410;
constexpr size_t glyphs_offset = 194;
constexpr size_t glyphs_end = 16034;
constexpr int labels = 88;
constexpr int rows = 5;
constexpr int row_bytes = 9;
constexpr int cell_pixels = 72;
constexpr int widest = 66;  // what remains of the cell at the largest shift, 6 pixels

using Glyph = std::vector<std::vector<bool>>;  // rows x 72 pixels

Glyph glyph(const std::string& bytes, int variant, int label) {
  size_t at = glyphs_offset + 3960 * variant + 45 * label;
  Glyph g(rows, std::vector<bool>(cell_pixels));
  for (int r = 0; r < rows; ++r)
    for (int x = 0; x < cell_pixels; ++x)
      g[r][x] = static_cast<uint8_t>(bytes[at + r * row_bytes + x / 8]) & (0x80 >> (x % 8));
  return g;
}

// First and one past the last inked column, or (72, 0) for a blank glyph.
std::pair<int, int> inked_columns(const Glyph& g) {
  int first = cell_pixels, end = 0;
  for (int r = 0; r < rows; ++r)
    for (int x = 0; x < cell_pixels; ++x)
      if (g[r][x]) first = std::min(first, x), end = std::max(end, x + 1);
  return {first, end};
}

std::string picture(const Glyph& g) {
  std::string s;
  for (const auto& row : g) {
    for (bool p : row) s += p ? '#' : '.';
    s += '\n';
  }
  return s;
}

class LabelBitmaps : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bytes_ = data_file("nom.dat"); }
  void SetUp() override { ASSERT_EQ(bytes_.size(), file_size); }
  static std::string bytes_;
};
std::string LabelBitmaps::bytes_;

TEST_F(LabelBitmaps, BytesOutsideTheGlyphsAreZero) {
  for (size_t i = 0; i < glyphs_offset; ++i) EXPECT_EQ(bytes_[i], 0) << "byte " << i;
  for (size_t i = glyphs_end; i < file_size; ++i) EXPECT_EQ(bytes_[i], 0) << "byte " << i;
}

// Each name starts at the cell's left edge and fits the 66 pixels left at the
// largest shift; all 88 names differ.
TEST_F(LabelBitmaps, EveryNameFitsAndStartsAtTheLeftEdge) {
  std::set<std::string> seen;
  for (int n = 0; n < labels; ++n) {
    Glyph g = glyph(bytes_, 0, n);
    auto [first, end] = inked_columns(g);
    EXPECT_EQ(first, 0) << "label " << n << "\n" << picture(g);
    EXPECT_LE(end, widest) << "label " << n << "\n" << picture(g);
    EXPECT_GE(end, 10) << "label " << n << "\n" << picture(g);
    EXPECT_TRUE(seen.insert(picture(g)).second) << "label " << n << " repeats an earlier one";
  }
}

TEST_F(LabelBitmaps, VariantKIsVariantZeroShiftedTwoKPixelsRight) {
  for (int k = 1; k < 4; ++k)
    for (int n = 0; n < labels; ++n) {
      Glyph plain = glyph(bytes_, 0, n), shifted = glyph(bytes_, k, n);
      Glyph wanted(rows, std::vector<bool>(cell_pixels));
      for (int r = 0; r < rows; ++r)
        for (int x = 2 * k; x < cell_pixels; ++x) wanted[r][x] = plain[r][x - 2 * k];
      EXPECT_EQ(picture(shifted), picture(wanted)) << "variant " << k << ", label " << n;
    }
}

// The anchors of the catalogue sit east of each label position by half the
// label's drawn width at about 0.102 degrees per pixel.
TEST_F(LabelBitmaps, AnchorsAreOffsetByHalfTheDrawnWidth) {
  std::string catalogue = data_file("stell.dat");
  ASSERT_EQ(catalogue.size(), 40865u);
  std::vector<CatalogueEntry> entries = parse_catalogue(catalogue);
  auto features = source_records("constellations.txt", '\t');
  // The anchors follow the line section, the code-255 entries and the Messier objects.
  size_t first_anchor = 0;
  while (first_anchor < entries.size() && entries[first_anchor].code != 255) ++first_anchor;
  while (first_anchor < entries.size() && entries[first_anchor].code == 255) ++first_anchor;
  while (first_anchor < entries.size() && entries[first_anchor].code == 14) ++first_anchor;
  ASSERT_LT(first_anchor + features.size(), entries.size());
  const double degrees_per_pixel = std::asin(58.0 / 32514.0) * 180.0 / M_PI;
  for (size_t k = 0; k < features.size(); ++k) {
    const CatalogueEntry& e = entries[first_anchor + k];
    SkyPoint at = parse_point(features[k][3], features[k][4]);
    double east = e.ra / 100.0 - (at.ra < 0 ? at.ra + 360 : at.ra);
    if (east < -180) east += 360;
    double on_sky = east * std::cos(at.dec * M_PI / 180.0);
    int width = inked_columns(glyph(bytes_, 0, e.code - 101)).second;
    EXPECT_NEAR(on_sky, width / 2.0 * degrees_per_pixel, 0.02) << features[k][1];
  }
}

}  // namespace
