// The Moon's disc and its phase, drawn: the lit part on the Sun's side,
// bounded by the terminator, from new through quarter to full.
#include "display/bodies.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "display/horizon.h"
#include "display/planes.h"
#include "display/projection.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "sky/catalogue.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "sky/trig.h"
#include "state/sky_state.h"
#include "support/generated_tables.h"
#include "support/plane_snapshots.h"

namespace {

constexpr int centre_x = 100, centre_y = 100;

// The 5 x 5 square around the Moon's centre, a row per line: '#' lit, 'd' dark, '.' sky.
std::string moon_picture() {
  clear_screen_planes();
  horizon_row = 478;
  draw_moon(centre_x, centre_y);
  std::string picture;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      int s = screen_pixel(centre_x + dx, centre_y + dy);
      picture += s == sunlit_colour ? '#' : s == moon_dark_colour ? 'd' : s == 0 ? '.' : '?';
    }
    picture += '\n';
  }
  return picture;
}

int lit_pixels(const std::string& picture) {
  int n = 0;
  for (char c : picture) n += c == '#';
  return n;
}

TEST(MoonPhase, ShapesForTheSunsSideAndElongation) {
  struct Case {
    const char* what;
    double elongation_degrees;
    int16_t right, up;  // direction towards the Sun, trig_units
    const char* picture;
  };
  const Case cases[] = {
      {"new, the Sun to the right", 0, trig_unit, 0, ".ddd.\nddddd\nddddd\nddddd\n.ddd.\n"},
      {"first quarter, the Sun to the right", 90, trig_unit, 0, ".dd#.\nddd##\nddd##\nddd##\n.dd#.\n"},
      {"quarter, the Sun above", 90, 0, trig_unit, ".###.\n#####\nddddd\nddddd\n.ddd.\n"},
      {"crescent, the Sun to the left", 60, -trig_unit, 0, ".#dd.\n#dddd\n#dddd\n#dddd\n.#dd.\n"},
      {"gibbous, the Sun below", 120, 0, -trig_unit, ".ddd.\nd###d\n#####\n#####\n.###.\n"},
      {"full", 180, trig_unit, 0, ".###.\n#####\n#####\n#####\n.###.\n"},
  };
  for (const Case& c : cases) {
    moon_cos_elongation = static_cast<int16_t>(std::lround(std::cos(c.elongation_degrees * M_PI / 180) * trig_unit));
    moon_sun_right = c.right;
    moon_sun_up = c.up;
    EXPECT_EQ(moon_picture(), c.picture) << c.what;
  }
}

// Real moments of January 2000 at 45 N 30 E: the phase follows the Moon's age,
// and at first quarter the lit side faces where this sky puts the Sun.
TEST(MoonPhase, NewQuarterAndFullMoonOfJanuary2000) {
  load_generated_tables();
  planets_on = true;
  latitude = 4500;
  longitude = -3000;
  time_zone = 0;
  catalogue_count = 0;
  struct Case {
    const char* what;
    double jd;
    int fewest_lit, most_lit;
  };
  const Case cases[] = {
      {"new moon, 6 January 18:14 UT", 2451550.2597, 0, 0},
      {"first quarter, 14 January 13:34 UT", 2451558.0653, 6, 13},
      {"full moon, 21 January 04:40 UT", 2451564.6944, 21, 21},
  };
  for (const Case& c : cases) {
    julian_day = c.jd;
    jd_to_calendar(julian_day);
    compute_sky(-9000, 9000);
    std::string picture = moon_picture();
    int lit = lit_pixels(picture);
    EXPECT_TRUE(lit >= c.fewest_lit && lit <= c.most_lit)
        << c.what << ": wanted " << c.fewest_lit << ".." << c.most_lit << " lit pixels, got " << lit << "\n"
        << picture;
  }
  // At the quarter both stand above the horizon: the Sun's position angle
  // from the Moon, in azimuth and altitude, against the lit side.
  julian_day = cases[1].jd;
  jd_to_calendar(julian_day);
  compute_sky(-9000, 9000);
  ASSERT_TRUE(Bodies.above[body_sun] && Bodies.above[body_moon]) << "the scene needs the Sun and the Moon up";
  double cd = M_PI / 18000;
  double pa = eraPas(Bodies.azimuth[body_moon] * cd, Bodies.altitude[body_moon] * cd, Bodies.azimuth[body_sun] * cd,
                     Bodies.altitude[body_sun] * cd);
  double got = std::atan2(moon_sun_right, moon_sun_up);
  EXPECT_LT(std::fabs(std::remainder(got - pa, 2 * M_PI)), 2.0 * M_PI / 180)
      << "towards the Sun: wanted position angle " << pa * 180 / M_PI << ", got " << got * 180 / M_PI;
  std::string picture = moon_picture();
  double lit_right = 0, lit_up = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (picture[(dy + 2) * 6 + dx + 2] == '#') {
        lit_right += dx;
        lit_up -= dy;
      }
  EXPECT_GT(lit_right * std::sin(pa) + lit_up * std::cos(pa), 0) << "the lit side faces away from the Sun\n" << picture;
  planets_on = false;
}

// The altitude and azimuth (centidegrees) that project to screen column x, found
// by walking the azimuth towards the right edge of the view; false when none does.
bool direction_at_column(int16_t x, int16_t altitude, uint16_t* azimuth) {
  for (uint16_t a = 18000; a < 18000 + 6000; ++a) {
    if (project_object(altitude, a) && screen_x == x) {
      *azimuth = a;
      return true;
    }
  }
  return false;
}

// Label-coloured pixels from column left to the right edge, on the rows of a name beside y.
int name_pixels(int16_t left, int16_t y) {
  int count = 0;
  for (int row = y - 4; row <= y + 4; ++row)
    for (int column = left; column < screen_width; ++column) count += screen_pixel(column, row) == label_colour;
  return count;
}

// A name is drawn only where it fits whole: the last column at which a body's
// name is drawn is the one whose name, with the blank column after its last
// letter, ends at column 638, and one column further right it is left out.
TEST(BodyNames, CutOffAtTheRightEdge) {
  load_generated_tables();
  const struct {
    int body;
    int16_t half_width;  // pixels from the body's centre to its edge
  } bodies[] = {{body_sun, 4}, {body_moon, 2}, {first_planet, 1}, {first_planet + 4, 1}};
  const int16_t altitude = 3000;
  fill_view_frame(18000, 0);
  bright_mode = 0xFF;
  horizon_row = 478;
  for (const auto& b : bodies) {
    const int16_t name_width = static_cast<int16_t>(textwidth(body_names[b.body]));
    const int16_t last_x = static_cast<int16_t>(638 - name_width - 3 - b.half_width + 1);
    for (int16_t x : {static_cast<int16_t>(last_x - 1), last_x, static_cast<int16_t>(last_x + 1)}) {
      uint16_t azimuth = 0;
      ASSERT_TRUE(direction_at_column(x, altitude, &azimuth)) << body_names[b.body] << " at column " << x;
      for (int other = 0; other < body_count; ++other) Bodies.above[other] = 0;
      Bodies.above[b.body] = 1;
      Bodies.altitude[b.body] = altitude;
      Bodies.azimuth[b.body] = azimuth;
      Bodies.star_code[b.body] = 1;
      clear_screen_planes();
      draw_bodies();
      const bool drawn = name_pixels(static_cast<int16_t>(x + b.half_width + 3), screen_y) > 0;
      EXPECT_EQ(drawn, x <= last_x) << body_names[b.body] << " with its centre at column " << x;
    }
  }
}

}  // namespace
