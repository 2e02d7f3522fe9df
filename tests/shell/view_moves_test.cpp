// The arrow keys' moves of the direction of view: wrap of the azimuth, clamp of the altitude.
#include <gtest/gtest.h>

#include "shell/shell.h"
#include "state/sky_state.h"

namespace {

// SweepStaysInRange casts the numbers 0 to 3 to this type, so a new move needs its modulus changed
// as well.
enum class Move { right, left, up, down };

// Angles and steps are in hundredths of a degree. wanted_redraw is the move's return value.
struct MoveCase {
  const char* name;
  Move move;
  int16_t step;
  int32_t azimuth, altitude;  // before
  int32_t wanted_azimuth, wanted_altitude;
  int wanted_redraw;
};

// Azimuth turns by the whole step and wraps at 36000: 35802 + 200 gives 2. Altitude moves by half
// the step: 5950 + 350 would be 6300, so it stops at 6000 and returns 0 although the value
// changed, while 5900 + 100 lands on 6000 exactly and returns 1.
const MoveCase move_cases[] = {
    {"right wraps past north", Move::right, 200, 35802, 0, 2, 0, 1},
    {"left wraps back", Move::left, 200, 2, 0, 35802, 0, 1},
    {"right reaching 35999 stays", Move::right, 200, 35799, 0, 35999, 0, 1},
    {"left reaching 0 stays", Move::left, 200, 200, 0, 0, 0, 1},
    {"largest step wraps once", Move::right, 32767, 35999, 0, 32766, 0, 1},
    {"up clamps at 6000 without redraw", Move::up, 700, 2, 5950, 2, 6000, 0},
    {"up at the limit changes nothing visible", Move::up, 700, 2, 6000, 2, 6000, 0},
    {"up reaching 6000 exactly redraws", Move::up, 200, 2, 5900, 2, 6000, 1},
    {"down clamps at 0 without redraw", Move::down, 200, 2, 50, 2, 0, 0},
    {"down reaching 0 exactly redraws", Move::down, 200, 2, 100, 2, 0, 1},
    {"odd step moves by half rounded down", Move::up, 201, 2, 1000, 2, 1100, 1},
    {"odd step down", Move::down, 201, 2, 1000, 2, 900, 1},
};

int apply(Move m) {
  switch (m) {
    case Move::right: return turn_right();
    case Move::left: return turn_left();
    case Move::up: return raise_view();
    case Move::down: return lower_view();
  }
  // Matches neither expected result, so a value outside the enum would fail the redraw check.
  return -1;
}

TEST(ViewMoves, WrapAndClamp) {
  for (const MoveCase& c : move_cases) {
    view_step = c.step;
    view_azimuth = c.azimuth;
    view_altitude = c.altitude;
    int redraw = apply(c.move);
    EXPECT_EQ(view_azimuth, c.wanted_azimuth) << c.name;
    EXPECT_EQ(view_altitude, c.wanted_altitude) << c.name;
    EXPECT_EQ(redraw, c.wanted_redraw) << c.name;
  }
}

// Any number of moves with any accepted step keeps the view in range.
TEST(ViewMoves, SweepStaysInRange) {
  const int16_t steps[] = {0, 1, 199, 200, 225, 3000, 17999, 18000, 32767};
  for (int16_t step : steps) {
    view_step = step;
    view_azimuth = 2;
    view_altitude = 0;
    for (int i = 0; i < 500; ++i) {
      // A fixed mix that repeats every 12 moves, starting right, down, up, up, left, right. Right
      // and up come twice as often as left and down, which drives the view into the wrap and the
      // upper limit.
      apply(static_cast<Move>((i * 7 + i / 3) % 4));
      ASSERT_GE(view_azimuth, 0) << "step " << step << " move " << i;
      ASSERT_LE(view_azimuth, 35999) << "step " << step << " move " << i;
      ASSERT_GE(view_altitude, 0) << "step " << step << " move " << i;
      ASSERT_LE(view_altitude, 6000) << "step " << step << " move " << i;
    }
  }
}

TEST(DeclinationBounds, FollowLatitude) {
  struct {
    // North of the equator the lower bound is latitude - 8600, as 4450 gives -4150. South of it
    // the upper bound is latitude + 8600, as -3000 gives 5600. The other bound stays at the pole,
    // and at latitude 0 both do.
    int16_t latitude, dec_min, dec_max;
  } cases[] = {{4450, -4150, 9000}, {0, -9000, 9000}, {-3000, -9000, 5600}, {9000, 400, 9000}, {-9000, -9000, -400}};
  for (const auto& c : cases) {
    latitude = c.latitude;
    derive_declination_bounds();
    EXPECT_EQ(dec_min, c.dec_min) << "latitude " << c.latitude;
    EXPECT_EQ(dec_max, c.dec_max) << "latitude " << c.latitude;
  }
}

}  // namespace
