// The panorama: its loading, its writer, its scrolling and masks, and the compass label.
#include "display/horizon.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "shell/shell.h"
#include "state/sky_state.h"
#include "support/case_fixture.h"
#include "support/generated_tables.h"
#include "support/headless_run.h"
#include "support/plane_snapshots.h"

namespace {

// Checks how two data files become the panorama and glyph tables, where the panorama lands in the
// screen planes, and which compass text goes with an azimuth. HorizonImage holds three blocks of
// horizon_plane_bytes in a row: image A, image B, and A | B, reached through these three
// accessors. The drawing tests fill the blocks with position codes, draw, and read screen_planes
// back; the label tests compare a whole snapshot with the same text drawn directly. The image, the
// screen planes, horizon_row, latitude and bright_mode are globals, so cases begin with
// start_case() and the fixtures put bright_mode back to 0xFF.
uint8_t* image_plane_a() { return HorizonImage; }
uint8_t* image_plane_b() { return HorizonImage + horizon_plane_bytes; }
uint8_t* image_plane_union() { return HorizonImage + 2 * horizon_plane_bytes; }

TEST(LoadHorizonAndLabels, ReadsBothFilesAndFormsTheUnion) {
  ScratchDir dir;
  std::string ori(6500, '\0'), nom(16500, '\0');
  // The i >> 8 term breaks the 256-byte period of i * 7, so data shifted by 256 bytes would be
  // noticed. Image A starts with 0 and image B, at byte 3200, with (22400 + 12) mod 256 = 140.
  for (size_t i = 0; i < ori.size(); ++i) ori[i] = static_cast<char>(i * 7 + (i >> 8));
  for (size_t i = 0; i < nom.size(); ++i) nom[i] = static_cast<char>(i * 13 + 5);
  dir.write("ori.dat", ori);
  dir.write("nom.dat", nom);
  // A filler other than zero, so stale memory is unlikely to pass for loaded data.
  std::memset(HorizonImage, 0xEE, sizeof HorizonImage);
  EXPECT_EQ(load_in_folder(dir.path(), load_horizon_and_labels), 1) << "both files hold every byte read";
  for (int i = 0; i < horizon_plane_bytes; ++i) {
    uint8_t a = static_cast<uint8_t>(ori[i]), b = static_cast<uint8_t>(ori[horizon_plane_bytes + i]);
    ASSERT_EQ(image_plane_a()[i], a) << i;
    ASSERT_EQ(image_plane_b()[i], b) << i;
    // For i = 1 the bytes are 7 and 147, and the union is 151.
    ASSERT_EQ(image_plane_union()[i], a | b) << i;
  }
  EXPECT_EQ(std::memcmp(LabelGlyphs, nom.data(), label_glyph_bytes), 0);
}

// Start-up refuses a file that is not whole; bytes after the table do no harm.
TEST(LoadHorizonAndLabels, WholeOnlyWhenBothFilesHoldEveryByte) {
  // The panorama file needs 6400 bytes, two images of 40 rows by 80 bytes, and the glyph file
  // 16410. One missing byte in either file is enough for a result of 0.
  const struct {
    const char* name;
    size_t ori_size, nom_size;
    int wanted;
  } cases[] = {
      {"exact", 6400, 16410, 1},
      {"longer", 6401, 16411, 1},
      {"ori.dat one byte short", 6399, 16410, 0},
      {"nom.dat one byte short", 6400, 16409, 0},
      {"both empty", 0, 0, 0},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.write("ori.dat", std::string(c.ori_size, '\x0F'));
    dir.write("nom.dat", std::string(c.nom_size, '\x01'));
    EXPECT_EQ(load_in_folder(dir.path(), load_horizon_and_labels), c.wanted) << c.name;
  }
}

// The 100 bytes all fall in image A. Byte 99 of the union is still 0x0F | 0, which shows that the
// union is formed even when the result is 0.
TEST(LoadHorizonAndLabels, ShortFilesLeaveTheRestAsItWas) {
  ScratchDir dir;
  dir.write("ori.dat", std::string(100, '\x0F'));
  dir.write("nom.dat", std::string(10, '\x01'));
  // Zeroes give the first unread byte a known value, and keep image B from adding bits to the
  // union checked below.
  std::memset(HorizonImage, 0, sizeof HorizonImage);
  std::memset(LabelGlyphs, 0, sizeof LabelGlyphs);
  EXPECT_EQ(load_in_folder(dir.path(), load_horizon_and_labels), 0) << "short files are not whole";
  EXPECT_EQ(image_plane_a()[99], 0x0F);
  EXPECT_EQ(image_plane_a()[100], 0x00);
  EXPECT_EQ(image_plane_union()[99], 0x0F);
  EXPECT_EQ(LabelGlyphs[9], 0x01);
  EXPECT_EQ(LabelGlyphs[10], 0x00);
}

// Image byte (r, c) of plane A holds its column + 1 and of plane B 0x80 + r,
// so the screen shows where each byte went.
class HorizonDrawing : public CaseFixture {
 protected:
  // Image A runs from 1 to 80 along a row and is never 0, so a zero on the cleared screen means
  // nothing was drawn there. Byte (39, 79) is 0x50 in A, 0xA7 in B and 0xF7 in the union.
  void start_case() override {
    clear_screen_planes();
    for (int r = 0; r < 40; ++r) {
      for (int c = 0; c < 80; ++c) {
        image_plane_a()[r * 80 + c] = static_cast<uint8_t>(c + 1);
        image_plane_b()[r * 80 + c] = static_cast<uint8_t>(0x80 + r);
        image_plane_union()[r * 80 + c] = static_cast<uint8_t>((c + 1) | (0x80 + r));
      }
    }
    // In plain mode A goes to plane 2 and B to plane 1, which column_of_first_byte() and the
    // wrapping test rely on.
    bright_mode = 0x00;
  }
  void TearDown() override { bright_mode = 0xFF; }
  // The screen byte column at which the image's row 0, byte 0 lies in plane 2 (plane A in plain mode).
  int column_of_first_byte() const {
    // The value 1 occurs only in column 0 of image A, so its place gives the shift. The search
    // uses horizon_row and therefore has to follow a draw_horizon() call that set it.
    for (int k = 0; k < 80; ++k) {
      if (screen_planes[2][horizon_row * 80 + k] == 1) return k;
    }
    return -1;
  }
};

// The wanted columns follow the distance up to the next multiple of 9000, divided by 112.5 and
// truncated. 17887 is 113 short of 18000 and gives 1, 17888 is 112 short and gives 0, and 18225 is
// 8775 short of 27000 and gives 78.
TEST_F(HorizonDrawing, ByteColumnFollowsTheViewAzimuth) {
  const struct {
    int azimuth, column;
  } cases[] = {{18000, 0}, {9000, 0},   {17887, 1}, {17888, 0}, {1, 79},    {0, 0},
               {2, 79},    {18225, 78}, {35999, 0}, {27000, 0}, {26887, 1}, {26888, 0}};
  for (const auto& c : cases) {
    start_case();
    // 35999 does not fit in int16_t and arrives as -29537, so the drawing has to read the argument
    // as unsigned to place it.
    draw_horizon(static_cast<int16_t>(c.azimuth), 0);
    EXPECT_EQ(column_of_first_byte(), c.column) << "view azimuth " << c.azimuth;
  }
}

TEST_F(HorizonDrawing, RowFollowsTheViewAltitude) {
  // The wanted rows fit 439 + altitude / 13 in whole numbers: 12 stays at 439, 13 gives 440, and
  // both 399 and 400 give 439 + 30 = 469.
  const struct { int16_t altitude, row; } cases[] = {{0, 439}, {12, 439}, {13, 440}, {399, 469}, {400, 469}};
  for (const auto& c : cases) {
    start_case();
    draw_horizon(18000, c.altitude);
    EXPECT_EQ(horizon_row, c.row) << "view altitude " << c.altitude;
  }
  start_case();
  // 123 is a row that no accepted altitude gives, so finding it afterwards proves that the refused
  // call left horizon_row alone.
  horizon_row = 123;
  draw_horizon(18000, 401);
  EXPECT_EQ(horizon_row, 123) << "above 400 nothing changes";
  EXPECT_EQ(differing_pixels(snapshot_planes(), PlaneSnapshot(4 * plane_bytes, 0)), 0);
}

// At column k each image row fills bytes k..79 of its screen row and the
// first k bytes of the next one; nothing lands past the end of the plane.
TEST_F(HorizonDrawing, RowsWrapOneRowLowerAndStopAtTheEndOfThePlane) {
  for (int altitude : {0, 400}) {
    for (int azimuth : {18000, 17887, 17000, 1}) {
      start_case();
      draw_horizon(static_cast<int16_t>(azimuth), static_cast<int16_t>(altitude));
      // Both values come from the drawn screen and must be read before it is cleared for the
      // expected picture.
      int top = horizon_row, k = column_of_first_byte();
      // From row 439 the 40 rows fit; from row 469 only 11 are left.
      int rows = std::min(40, 480 - top);
      PlaneSnapshot drawn = snapshot_planes();
      clear_screen_planes();
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 80; ++c) {
          // There is no wrap within the row, so bytes past column 79 run into the next one. With
          // top 469 and k = 1, the last byte of row 10 would go to 479 * 80 + 80 = 38400, just
          // past the plane, and is skipped.
          int to = (top + r) * 80 + k + c;
          if (to >= plane_bytes) continue;
          screen_planes[2][to] = image_plane_a()[r * 80 + c];
          screen_planes[1][to] = image_plane_b()[r * 80 + c];
        }
      }
      EXPECT_EQ(differing_pixels(drawn, snapshot_planes()), 0) << "azimuth " << azimuth << " altitude " << altitude;
    }
  }
}

// Bit 1 of a mask stands for plane 1 and bit 2 for plane 2. A plane named in both masks gets the
// union: with mask_b 5 and mask_a 6, plane 1 is in mask_a alone and gets A, while plane 2 is in
// both.
struct MaskCase {
  const char* name;
  uint8_t mask_b, mask_a;
  int plane1_source, plane2_source;  // 0 none, 'a', 'b', 'u'
};

TEST_F(HorizonDrawing, MasksChooseTheSourceOfPlanesOneAndTwo) {
  const MaskCase cases[] = {
      {"plain: 3 and 4", 3, 4, 'b', 'a'},
      {"bright: 5 and 6", 5, 6, 'a', 'u'},
      {"both planes in both masks", 6, 6, 'u', 'u'},
      {"bits 0 and 3 have no effect", 0x09, 0x09, 0, 0},
      {"all bits in mask_b", 0x0F, 0, 'b', 'b'},
  };
  auto source = [](int which) -> const uint8_t* {
    return which == 'a' ? image_plane_a() : which == 'b' ? image_plane_b() : image_plane_union();
  };
  for (const MaskCase& c : cases) {
    start_case();
    // The pattern shows that planes 0 and 3 and the rows outside the image stay untouched, and
    // that drawn bytes replace the old ones instead of being combined with them.
    for (int p = 0; p < 4; ++p) std::memset(screen_planes[p], 0x5A, plane_bytes);
    blit_horizon_planes(HorizonImage, 0, 100, 80, 40, c.mask_b, c.mask_a);
    for (int p = 0; p < 4; ++p) {
      int which = p == 1 ? c.plane1_source : p == 2 ? c.plane2_source : 0;
      for (int i = 0; i < plane_bytes; ++i) {
        bool inside = i >= 100 * 80 && i < 140 * 80;
        // Testing which first matters, because source() would answer 0 with the union.
        uint8_t want = which && inside ? source(which)[i - 100 * 80] : 0x5A;
        ASSERT_EQ(screen_planes[p][i], want) << c.name << ": plane " << p << " byte " << i;
      }
    }
  }
}

TEST_F(HorizonDrawing, RefusedPositionsDrawNothing) {
  // Rows 478 and 479 are refused even though one or two image rows would still fit on the screen.
  for (auto [column, row] : {std::pair{-1, 100}, {80, 100}, {0, -1}, {0, 478}, {0, 479}}) {
    start_case();
    blit_horizon_planes(HorizonImage, static_cast<int16_t>(column), static_cast<int16_t>(row), 80, 40, 5, 6);
    EXPECT_EQ(differing_pixels(snapshot_planes(), PlaneSnapshot(4 * plane_bytes, 0)), 0)
        << "column " << column << " row " << row;
  }
}

TEST_F(HorizonDrawing, PixelSlotsInBothModes) {
  // One byte of each kind in the top row: A only, B only, both, neither.
  std::memset(HorizonImage, 0, sizeof HorizonImage);
  image_plane_a()[0] = 0xFF;
  image_plane_b()[1] = 0xFF;
  image_plane_a()[2] = image_plane_b()[2] = 0xFF;
  // The union is stored, not formed while drawing, so it has to be rebuilt after the image is
  // edited by hand.
  for (int i = 0; i < horizon_plane_bytes; ++i) image_plane_union()[i] = image_plane_a()[i] | image_plane_b()[i];
  const struct {
    uint8_t bright;
    uint8_t slots[4];
  } cases[] = {{0x00, {4, 2, 6, 0}}, {0xFF, {6, 4, 6, 0}}};
  for (const auto& c : cases) {
    // Only the screen is cleared here; start_case() would overwrite the hand-made image.
    clear_screen_planes();
    bright_mode = c.bright;
    draw_horizon(18000, 0);
    for (int kind = 0; kind < 4; ++kind) {
      EXPECT_EQ(screen_pixel(8 * kind + 3, 439), c.slots[kind]) << "bright_mode " << int{c.bright} << " kind " << kind;
    }
  }
}

// ---- compass label ----

class CompassLabel : public CaseFixture {
 protected:
  void start_case() override {
    clear_screen_planes();
    latitude = 4450;
    bright_mode = 0xFF;
  }
  void TearDown() override { bright_mode = 0xFF; }
  // What outtextxy draws for text in slot, on a clear screen.
  static PlaneSnapshot rendered(const char* text, int slot) {
    // The caller's screen is saved and put back because C++ does not fix the order in which the
    // arguments of differing_pixels() are evaluated; the snapshot of the label may be taken after
    // this call.
    PlaneSnapshot saved = snapshot_planes();
    clear_screen_planes();
    setcolor(slot);
    outtextxy(280, 470, text);
    PlaneSnapshot out = snapshot_planes();
    restore_planes(saved);
    return out;
  }
};

TEST_F(CompassLabel, TextsAtTheirBoundaries) {
  // Sixteen sectors of 2250 centidegrees, with north split at 0 into two entries, make 17 texts.
  // The first border is half a sector, 1125, and testing both ends of each range puts neighbours
  // such as 1124 and 1125 on either side of it.
  const struct {
    uint16_t first, last;
    const char* text;
  } sectors[] = {
      {0, 1124, "    NORD"},        {1125, 3374, " NORD - NE"},     {3375, 5624, "NORD - EST"},
      {5625, 7874, "  EST - NE"},   {7875, 10124, "     EST"},      {10125, 12374, "  EST - SE"},
      {12375, 14624, " SUD - EST"}, {14625, 16874, "  SUD - SE"},   {16875, 19124, "     SUD"},
      {19125, 21374, "  SUD - SO"}, {21375, 23624, " SUD - OVEST"}, {23625, 25874, "  OVEST - SO"},
      {25875, 28124, "     OVEST"}, {28125, 30374, "  OVEST - NO"}, {30375, 32624, "NORD - OVEST"},
      {32625, 34874, " NORD - NO"}, {34875, 35999, "    NORD"},
  };
  for (size_t i = 0; i < 17; ++i) {
    EXPECT_STREQ(compass_texts[i], sectors[i].text) << "text " << i;
    for (uint16_t azimuth : {sectors[i].first, sectors[i].last}) {
      start_case();
      draw_compass_label(azimuth);
      EXPECT_EQ(differing_pixels(snapshot_planes(), rendered(sectors[i].text, 8)), 0)
          << "azimuth " << azimuth << " wants \"" << sectors[i].text << "\"";
    }
  }
}

TEST_F(CompassLabel, SlotByModeAndTheCutNearTheNorthPole) {
  bright_mode = 0x00;
  draw_compass_label(9000);
  EXPECT_EQ(differing_pixels(snapshot_planes(), rendered("     EST", 6)), 0) << "plain mode uses slot 6";
  // The label disappears above 8900, so 8901 is the first latitude without it. The sign counts: at
  // -9000 it is still drawn.
  const struct {
    int16_t latitude;
    bool shown;
  } cases[] = {{8900, true}, {8901, false}, {9000, false}, {-9000, true}, {0, true}};
  for (const auto& c : cases) {
    start_case();
    latitude = c.latitude;
    draw_compass_label(9000);
    bool drawn = differing_pixels(snapshot_planes(), PlaneSnapshot(4 * plane_bytes, 0)) > 0;
    EXPECT_EQ(drawn, c.shown) << "latitude " << c.latitude;
  }
}

}  // namespace
