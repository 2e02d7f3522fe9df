// The view frame, the projection of one object and the drawing of a frame.
#include "display/projection.h"

#include <gtest/gtest.h>

#include <cstring>

#include "display/horizon.h"
#include "display/objects.h"
#include "display/scene.h"
#include "platform/graphics.h"
#include "sky/trig.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "support/generated_tables.h"
#include "support/plane_snapshots.h"

namespace {

// Checks the path from a viewing direction to pixels: fill_view_frame() stores the view and its
// limits in ViewFrame, project_object() tests an object against them and leaves its place in
// screen_x and screen_y, and draw_sky() turns a visible list into figures, stars, panorama and
// compass label. Angles are in centidegrees. The sines come from a shared table, so
// load_generated_tables() has to run before a frame is filled, except where a test wants zeroes.
// The frame and the screen position are globals that the next call overwrites.
TEST(ViewFrame, AzimuthWindowByViewAltitude) {
  load_generated_tables();
  const struct {
    // The window grows in steps whose upper end is included: 1600 still has 8970, while 1601 and
    // 1700 share 9105. Above 3000 it is 18000, half a turn each way, which no longer excludes any
    // azimuth.
    int16_t altitude, window;
  } cases[] = {{0, 5450},    {400, 6570},  {1000, 7950}, {1600, 8970},  {1601, 9105},
               {1700, 9105}, {2000, 9450}, {3000, 9950}, {3001, 18000}, {6000, 18000}};
  for (const auto& c : cases) {
    fill_view_frame(1234, c.altitude);
    EXPECT_EQ(ViewFrame.azimuth_window, c.window) << "view altitude " << c.altitude;
    // The middle of the screen looks 3000 above the view altitude, so a view at 6000 is centred on
    // the zenith, 9000.
    EXPECT_EQ(ViewFrame.centre_altitude, c.altitude + 3000);
    EXPECT_EQ(ViewFrame.centre_sin, isin(static_cast<int16_t>(c.altitude + 3000)));
    EXPECT_EQ(ViewFrame.centre_cos, icos(static_cast<int16_t>(c.altitude + 3000)));
  }
  // As int16_t the argument is -29537; a sign-extending copy would store that instead of 35999.
  fill_view_frame(static_cast<int16_t>(35999), 0);
  EXPECT_EQ(ViewFrame.view_azimuth, 35999) << "the view azimuth is zero-extended";
}

// With all-zero tables every object that passes the cheap tests lands on the
// centre, so these tests see the altitude and azimuth rejections alone.
class CheapRejections : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(sine_table, 0, sizeof sine_table); }
  // The table is shared by the whole program. Left at zero, it would put the accepted objects of
  // later tests at the screen centre.
  void TearDown() override { load_generated_tables(); }
};

struct RejectionCase {
  const char* name;
  int16_t view_azimuth, view_altitude;
  int16_t altitude;
  uint16_t azimuth;
  int accepted;
};

TEST_F(CheapRejections, AltitudeBandAndAzimuthWindow) {
  // An object may be at most 6300 above the view altitude. From view 1601 on it may also be at
  // most 1300 below: 1601 - 300 = 1301 is refused and 1601 - 301 = 1300 accepted. Azimuth
  // differences are taken the short way round: 35900 - 100 becomes -200, and 4450 - 35000 becomes
  // 5450, just inside the window.
  const RejectionCase cases[] = {
      {"63 degrees above the view", 18000, 0, 6300, 18000, 1},
      {"just over 63 degrees above", 18000, 0, 6301, 18000, 0},
      {"far below, window 8970: no lower test", 18000, 1600, -9000, 18000, 1},
      {"300 at view 1601 is 13.01 degrees below", 18000, 1601, 300, 18000, 0},
      {"301 at view 1601", 18000, 1601, 301, 18000, 1},
      {"399 at view 1700", 18000, 1700, 399, 18000, 0},
      {"400 at view 1700", 18000, 1700, 400, 18000, 1},
      {"1699 at view 3000", 18000, 3000, 1699, 18000, 0},
      {"delta 5450 at view 0", 18000, 0, 1000, 23450, 1},
      {"delta 5451 at view 0", 18000, 0, 1000, 23451, 0},
      {"delta -5450 at view 0", 18000, 0, 1000, 12550, 1},
      {"delta -5451 at view 0", 18000, 0, 1000, 12549, 0},
      {"delta -200 across north", 100, 0, 1000, 35900, 1},
      {"delta 5451 from azimuth 100", 100, 0, 1000, 5551, 0},
      {"delta 5450 across north from 35000", static_cast<int16_t>(35000), 0, 1000, 4450, 1},
      {"delta 5451 across north from 35000", static_cast<int16_t>(35000), 0, 1000, 4451, 0},
      {"delta 9950 at view 3000", 0, 3000, 4000, 9950, 1},
      {"delta 9951 at view 3000", 0, 3000, 4000, 9951, 0},
      {"behind the view at 3001: no azimuth limit", 0, 3001, 4000, 18000, 1},
      {"exactly half a turn the other way", 18000, 3001, 4000, 0, 1},
  };
  for (const RejectionCase& c : cases) {
    fill_view_frame(c.view_azimuth, c.view_altitude);
    // Impossible values, so that 320 and 240 must have been written by this call.
    screen_x = screen_y = -1;
    int got = project_object(c.altitude, c.azimuth);
    EXPECT_EQ(got, c.accepted) << c.name;
    if (got) {
      EXPECT_EQ(screen_x, 320) << c.name;
      EXPECT_EQ(screen_y, 240) << c.name;
    }
  }
}

class Projection : public ::testing::Test {
 protected:
  void SetUp() override { load_generated_tables(); }
};

TEST_F(Projection, TheScreenCentreLooksThirtyDegreesAboveTheView) {
  for (int view_azimuth : {0, 9000, 18000, 27000}) {
    fill_view_frame(static_cast<int16_t>(view_azimuth), 0);
    ASSERT_EQ(project_object(3000, static_cast<uint16_t>(view_azimuth)), 1);
    // One pixel of tolerance leaves room for the rounding of the integer sines.
    EXPECT_NEAR(screen_x, 320, 1) << "view azimuth " << view_azimuth;
    EXPECT_NEAR(screen_y, 240, 1) << "view azimuth " << view_azimuth;
  }
}

TEST_F(Projection, LargerAzimuthsLieToTheRightAndHigherAltitudesAbove) {
  fill_view_frame(100, 0);
  // Across north, 35900 is only 200 to the left of 100; a plain comparison of the numbers would
  // put it on the right.
  ASSERT_EQ(project_object(3000, 35900), 1);
  EXPECT_LT(screen_x, 320) << "azimuth 35900 seen from 100 lies to the left";
  ASSERT_EQ(project_object(3000, 300), 1);
  EXPECT_GT(screen_x, 320) << "azimuth 300 seen from 100 lies to the right";
  ASSERT_EQ(project_object(4000, 100), 1);
  EXPECT_LT(screen_y, 240) << "higher than the centre lies above it";
  ASSERT_EQ(project_object(2000, 100), 1);
  EXPECT_GT(screen_y, 240);
}

// The across component Y of an object, as the projection forms it.
int16_t across_component(int16_t altitude, int16_t delta) {
  // The sine of 9000 - altitude is the cosine of the altitude, so Y shrinks towards the zenith and
  // takes the sign of delta.
  return fx_product(int32_t{isin(static_cast<int16_t>(9000 - altitude))} * isin(delta));
}

TEST_F(Projection, NegativeAcrossComponentsTruncateTowardZero) {
  fill_view_frame(18000, 0);
  // One pixel is worth between 57 and 58 units of Y. -57 is less than a pixel and stays at 320,
  // and -58 gives 319. Rounding down instead would move -57 to 319 and -100 to 318.
  const struct {
    int16_t y;
    int16_t x;
  } wanted[] = {{-100, 319}, {-57, 320}, {-58, 319}, {-116, 318}, {100, 321}};
  for (const auto& w : wanted) {
    bool found = false;
    // Searches for some direction that gives exactly the wanted Y; found ends both loops at the
    // first one.
    for (int16_t delta = -400; delta <= 400 && !found; ++delta) {
      for (int16_t altitude = 2000; altitude <= 4000 && !found; altitude += 7) {
        if (across_component(altitude, delta) != w.y) continue;
        found = true;
        ASSERT_EQ(project_object(altitude, static_cast<uint16_t>(18000 + delta)), 1);
        EXPECT_EQ(screen_x, w.x) << "Y " << w.y << " (altitude " << altitude << ", delta " << delta << ")";
      }
    }
    // Without this check, a value of Y that no direction gives would pass untested.
    EXPECT_TRUE(found) << "no object found with Y " << w.y;
  }
}

// A sweep over the whole sky for several views: every accepted object lies
// within the margins the drawing expects, and the picture keeps its
// orientation (x grows with azimuth along a row of equal altitude).
TEST_F(Projection, SweepStaysWithinTheMarginsAndKeepsOrientation) {
  // The altitudes include both sides of the step at 3000, where the azimuth limit goes away.
  for (int view_altitude : {0, 400, 1600, 3000, 3001, 6000}) {
    for (int view_azimuth : {2, 9000, 18000, 35999}) {
      fill_view_frame(static_cast<int16_t>(view_azimuth), static_cast<int16_t>(view_altitude));
      for (int16_t altitude = 370; altitude <= 9000; altitude += 50) {
        // Starts anew for each altitude, and lies below the left margin of -30, so the first
        // accepted object passes the order check.
        int16_t last_x = -1000;
        for (int32_t delta = -18000; delta <= 18000; delta += 25) {
          // Adding a full turn keeps the remainder positive. View 2 with delta -18000 gives 18002;
          // without it, -17998 would turn into 47538 as uint16_t.
          uint16_t azimuth = static_cast<uint16_t>((view_azimuth + delta + 36000) % 36000);
          if (!project_object(altitude, azimuth)) continue;
          ASSERT_GE(screen_x, -30);
          ASSERT_LE(screen_x, 670);
          ASSERT_GE(screen_y, -30);
          ASSERT_LE(screen_y, 510);
          // Beyond the zenith the order reverses; only the near half keeps it.
          if (delta > -9000 && delta < 9000 && altitude < 8000) {
            // Equality is allowed because two azimuths 25 apart can share a pixel column.
            ASSERT_GE(screen_x, last_x) << "view " << view_azimuth << "/" << view_altitude << " altitude " << altitude
                                        << " delta " << delta;
            last_x = screen_x;
          }
        }
      }
    }
  }
}

// ---- whole frames from a hand-made visible list ----

class DrawSky : public ::testing::Test {
 protected:
  // An empty panorama and empty glyphs leave only what a test adds. The solid line style also
  // applies to the lines a test draws itself for comparison, so both pictures are made alike.
  void SetUp() override {
    load_generated_tables();
    std::memset(HorizonImage, 0, sizeof HorizonImage);
    std::memset(LabelGlyphs, 0, sizeof LabelGlyphs);
    latitude = 4450;
    bright_mode = 0x00;
    vis_count = 0;
    setlinestyle(solid_line, 0, 1);
  }
  void TearDown() override {
    bright_mode = 0xFF;
    setlinestyle(dotted_line, 1, 1);
  }
  // Appends at vis_count, so the order of the calls is the order in which draw_sky() meets the
  // objects, and that order decides what is joined and what is a star.
  void add(int16_t altitude, uint16_t azimuth, uint8_t code) {
    VisibleList.altitude[vis_count] = altitude;
    VisibleList.azimuth[vis_count] = azimuth;
    VisibleList.object_code[vis_count] = code;
    ++vis_count;
  }
  // Where the projection puts an object in the frame of the view.
  static std::pair<int16_t, int16_t> position(int16_t altitude, uint16_t azimuth) {
    // Uses the view frame as it stands, so it has to be called after the draw_sky() whose picture
    // is being checked.
    EXPECT_EQ(project_object(altitude, azimuth), 1);
    return {screen_x, screen_y};
  }
};

TEST_F(DrawSky, RejectedVerticesBreakTheFigureAndAnUndrawn255KeepsTheLineSection) {
  // Codes 3, 4 (behind the view), 5, 6, then a 255 behind the view, then 7:
  // 3 and 5 are not joined, 5-6 and 6-7 are, and 7 is still a vertex.
  add(3000, 17000, 3);
  // Azimuth 0 is 18000 away from the view, beyond the window of 7950 at view altitude 1000, so
  // this vertex is rejected.
  add(3000, 0, 4);
  add(3000, 18000, 5);
  add(3500, 18500, 6);
  // Rejected in the same way. Since it is not drawn, it does not begin the star section.
  add(3000, 0, 255);
  add(2500, 19000, 7);
  draw_sky(18000, 1000);
  PlaneSnapshot drawn = snapshot_planes();
  EXPECT_EQ(getcolor(), 15);

  auto [x5, y5] = position(3000, 18000);
  auto [x6, y6] = position(3500, 18500);
  auto [x7, y7] = position(2500, 19000);
  // The wanted picture is built on a clear screen from two lines only. A line from 3 to 5, or any
  // star glyph, would show as a difference.
  clear_screen_planes();
  setcolor(15);
  line(x5, y5, x6, y6);
  line(x6, y6, x7, y7);
  EXPECT_EQ(differing_pixels(drawn, snapshot_planes()), 0);
}

TEST_F(DrawSky, ObjectsAfterTheFirstDrawn255AreStars) {
  // This 255 is in the middle of the view and is drawn, so codes 1 and 14 after it are star codes
  // and not vertices to be joined.
  add(3000, 18000, 255);
  add(3000, 18200, 1);
  add(3200, 18000, 14);
  draw_sky(18000, 1000);
  auto [x1, y1] = position(3000, 18200);
  auto [x14, y14] = position(3200, 18000);
  EXPECT_EQ(screen_pixel(x1, y1), 14);
  EXPECT_EQ(screen_pixel(x14, y14), 14);
  // The pixel beside the centre tells the glyph of code 14 from a single dot.
  EXPECT_EQ(screen_pixel(x14 + 1, y14), 12);
  EXPECT_EQ(horizon_row, 478) << "no panorama above a view altitude of 400";
}

TEST_F(DrawSky, BrightModeChoosesTheBrightGlyphs) {
  bright_mode = 0xFF;
  add(3000, 18000, 255);
  add(3200, 18000, 14);
  draw_sky(18000, 1000);
  auto [x, y] = position(3200, 18000);
  EXPECT_EQ(screen_pixel(x + 1, y + 1), 9) << "the bright glyph's corner";
}

TEST_F(DrawSky, EmptyListsGiveThePanoramaOrABlackScreen) {
  HorizonImage[0] = 0xFF;  // plane A, first byte of the top row
  // 401 is just above the panorama's limit. The row 478 found below is one that
  // blit_horizon_planes() refuses.
  draw_sky(18000, 401);
  EXPECT_EQ(differing_pixels(snapshot_planes(), PlaneSnapshot(4 * plane_bytes, 0)), 0);
  EXPECT_EQ(horizon_row, 478);
  draw_sky(18000, 400);
  EXPECT_EQ(horizon_row, 469);
  // The top row is 439 + 400 / 13 = 469. At azimuth 18000 the image is not shifted, and in plain
  // mode image A alone shows as slot 4.
  EXPECT_EQ(screen_pixel(0, 469), 4) << "the panorama";
  int compass = 0;
  for (int y = 470; y < 480; ++y) {
    // Slot 6 is the label's colour in plain mode. The panorama has ink in image A only, which
    // gives slot 4, so it cannot be counted here.
    for (int x = 280; x < 400; ++x) compass += screen_pixel(x, y) == 6;
  }
  EXPECT_GT(compass, 0) << "the compass label";
}

}  // namespace
