// The page's two helpers for a phone held up to the sky: the arrow keys that
// follow the direction it points at, and the sky on the screen in words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "astro/calendar.h"
#include "backends/web/pointing.h"
#include "backends/web/sky_words.h"
#include "display/scene.h"
#include "shell/shell.h"
#include "sky/names.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "state/sky_state.h"

namespace {

// ---- following ----
struct AltitudeCase {
  int32_t pointed;  // centidegrees
  int32_t view;     // the view altitude that shows it
};

// The centre from 30 degrees up, the horizon at the bottom below that, and the highest view past 90.
const AltitudeCase altitude_cases[] = {
    {-4500, 0}, {0, 0}, {2999, 0}, {3000, 0}, {4500, 1500}, {8999, 5999}, {9000, 6000},
};

TEST(Pointing, ViewAltitudeOfAPointedAltitude) {
  for (const AltitudeCase& c : altitude_cases)
    EXPECT_EQ(view_altitude_for(c.pointed), c.view) << "pointed at " << c.pointed;
}

// Moves the key loop's view as one press of the arrow key named code does.
void press(const char* code) {
  if (std::strcmp(code, "ArrowRight") == 0) turn_right();
  if (std::strcmp(code, "ArrowLeft") == 0) turn_left();
  if (std::strcmp(code, "ArrowUp") == 0) raise_view();
  if (std::strcmp(code, "ArrowDown") == 0) lower_view();
}

// Presses the follower's keys until it asks for none; returns how many it pressed (at most limit).
int follow(PointingState* s, int limit = 1000) {
  int presses = 0;
  while (presses < limit) {
    const char* code = next_pointing_key(s, view_azimuth, view_altitude, view_step);
    if (!code) break;
    press(code);
    ++presses;
  }
  return presses;
}

int32_t circular_distance(int32_t a, int32_t b) {
  const int32_t d = std::abs(a - b) % 36000;
  return d > 18000 ? 36000 - d : d;
}

struct FollowCase {
  const char* name;
  int32_t start_azimuth, start_altitude;  // the view before (centidegrees)
  int16_t step;                           // the view step
  int32_t azimuth, altitude;              // where the phone points
  int presses;                            // the fewest arrow presses that reach it
};

const FollowCase follow_cases[] = {
    {"low, to the south-east", 2, 0, 200, 13500, 1000, 67},
    {"high, to the south-west, leftwards", 2, 0, 200, 22500, 7000, 68 + 40},
    {"across north, the short way", 35002, 0, 200, 1000, 0, 10},
    {"across north from the east, and down", 1002, 3000, 200, 35000, 3000, 10 + 30},
    {"a steady turn of 90 degrees", 2, 0, 200, 9002, 0, 45},
    {"wider steps", 2, 0, 1000, 18000, 6000, 18 + 6},
    {"already there", 13502, 1500, 200, 13500, 4500, 0},
};

// Each direction is reached by the fewest presses, within one view step of
// its azimuth and half a step of its altitude.
TEST(Pointing, FollowsEachDirectionWithTheFewestPresses) {
  for (const FollowCase& c : follow_cases) {
    view_azimuth = c.start_azimuth;
    view_altitude = c.start_altitude;
    view_step = c.step;
    PointingState s{};
    point_at(&s, c.azimuth, c.altitude);
    const int presses = follow(&s);
    EXPECT_EQ(presses, c.presses) << c.name;
    EXPECT_LE(circular_distance(view_azimuth, c.azimuth), c.step) << c.name << ": azimuth " << view_azimuth;
    EXPECT_LE(std::abs(view_altitude - view_altitude_for(c.altitude)), c.step / 2)
        << c.name << ": view altitude " << view_altitude;
  }
}

// Once there, a hand's tremor of up to one view step either way presses
// nothing, however it wanders; a move past that is followed again.
TEST(Pointing, AStillPhoneTremblingPressesNothing) {
  view_azimuth = 2;
  view_altitude = 0;
  view_step = 200;
  PointingState s{};
  point_at(&s, 18100, 4000);
  follow(&s);
  const int32_t azimuth = view_azimuth, altitude = view_altitude;
  const int32_t tremor[][2] = {{100, 100}, {-100, -100}, {100, -100}, {0, 100}, {-100, 0}, {100, 100}};
  int presses = 0;
  for (int round = 0; round < 20; ++round) {
    for (const auto& t : tremor) {
      point_at(&s, 18100 + t[0], 4000 + t[1]);
      presses += follow(&s);
    }
  }
  EXPECT_EQ(presses, 0) << "presses from a tremor of a degree";
  EXPECT_EQ(view_azimuth, azimuth);
  EXPECT_EQ(view_altitude, altitude);
  point_at(&s, 18100 + 500, 4000);
  EXPECT_GT(follow(&s), 0) << "a turn of 5 degrees is followed";
  stop_pointing(&s);
  point_at(&s, 0, 0);
  stop_pointing(&s);
  EXPECT_EQ(next_pointing_key(&s, view_azimuth, view_altitude, view_step), nullptr) << "after stop_pointing";
}

// ---- the sky in words ----
class SkyWords : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(VORQ_DATA_DIR);
    ASSERT_EQ(load_tables(), 1);
    enter_graphics_mode();
  }
  static void TearDownTestSuite() { std::filesystem::current_path(previous); }
  void TearDown() override { planets_on = false; }

  // Bologna, 15 January 2026 at 20:30 local time, and the view drawn as the key loop draws it.
  static std::string words(int32_t azimuth, int32_t altitude, uint8_t planets) {
    latitude = 4450;
    longitude = -1220;
    time_zone = 1;
    planets_on = planets;
    julian_day = date_to_jd(2026, 1, 15, 19, 30);
    jd_to_calendar(julian_day);
    derive_declination_bounds();
    compute_sky(dec_min, dec_max);
    draw_sky(static_cast<int16_t>(azimuth), static_cast<int16_t>(altitude));
    return sky_in_words(azimuth, altitude);
  }
  static std::filesystem::path previous;
};
std::filesystem::path SkyWords::previous;

struct WordsCase {
  const char* name;
  int32_t azimuth, altitude;
  uint8_t planets;
  const char* in_order[6];  // what the words must hold, in this order; nullptr ends the list
  const char* not_there;    // a name out of this view
};

const WordsCase words_cases[] = {
    {"Orion to the south-east",
     13500,
     1000,
     0,
     {"Vista verso sud-est, azimut 135°, altezza 40° al centro.",
      "Ora locale 20:30 di giovedì 15 gennaio 2026 (T.U. +1), a 44,50° N, 12,20° E.", "In vista: Sirio, Rigel",
      "Betelgeuse", "Costellazioni:", "Orione"},
     "Vega"},
    {"the north at the horizon",
     2,
     0,
     0,
     {"Vista verso nord, azimut 0°, altezza 30° al centro, con l'orizzonte in basso.", "Stella Polare",
      "Costellazioni:", "Orsa Minore", nullptr},
     "Sirio"},
    {"Jupiter in Gemini, brighter than every star",
     9000,
     1500,
     1,
     {"Vista verso est, azimut 90°", "In vista: Giove, ", "Procione", "Polluce", "Gemelli", nullptr},
     "Saturno"},
};

TEST_F(SkyWords, NameTheViewTheTimeThePlaceAndTheBrightObjectsBrightestFirst) {
  for (const WordsCase& c : words_cases) {
    const std::string got = words(c.azimuth, c.altitude, c.planets);
    size_t at = 0;
    for (const char* wanted : c.in_order) {
      if (!wanted) break;
      const size_t found = got.find(wanted, at);
      EXPECT_NE(found, std::string::npos)
          << c.name << ": wanted \"" << wanted << "\" after character " << at << ", got: " << got;
      if (found != std::string::npos) at = found + std::strlen(wanted);
    }
    EXPECT_EQ(got.find(c.not_there), std::string::npos) << c.name << ": " << c.not_there << " is not in view: " << got;
  }
}

}  // namespace
