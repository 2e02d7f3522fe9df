// Page Up and Page Down: the time step stops at the edge of the instants whose
// calendar fields and status line are right, and only there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "platform/screen.h"
#include "shell/shell.h"
#include "state/sky_state.h"
#include "support/plane_snapshots.h"
#include "ui/status_line.h"

namespace {

constexpr double largest_step_days = 32000 / 1440.0;
constexpr double minute = 1 / 1440.0;

struct StepCase {
  const char* name;
  double from;
  double days;
  int wanted_moved;
  double wanted_day;
};

TEST(TimeSteps, StepsInsideTheRangeAreTakenAndThoseLeavingItRefused) {
  const double early = earliest_shown_day, late = latest_shown_day;
  const StepCase cases[] = {
      {"forwards in 2000", 2451545.0, largest_step_days, 1, 2451545.0 + largest_step_days},
      {"backwards in 2000", 2451545.0, -largest_step_days, 1, 2451545.0 - largest_step_days},
      {"forwards onto the last instant", late - 1, 1, 1, late},
      {"forwards past the last instant", late - 1, largest_step_days, 0, late - 1},
      {"one minute past the last instant", late, minute, 0, late},
      {"backwards onto the first instant", early + 1, -1, 1, early},
      {"backwards past the first instant", early + 1, -largest_step_days, 0, early + 1},
      {"one minute before the first instant", early, -minute, 0, early},
      {"a zero step at the edge", late, 0, 1, late},
      {"backwards from beyond the end", late + 5, -1, 1, late + 4},
      {"forwards from before the start", early - 5, 1, 1, early - 4},
  };
  for (const StepCase& c : cases) {
    julian_day = c.from;
    const int moved = step_instant(c.days);
    EXPECT_EQ(moved, c.wanted_moved) << c.name;
    EXPECT_DOUBLE_EQ(julian_day, c.wanted_day) << c.name;
  }
}

// What went wrong without the edge: fields out of their ranges, or a year
// before Julian Day 0's or wrapped past 32767 to -32768.
std::string wrong_fields(const CalendarRecord& d) {
  char text[96] = "";
  if (d.year < -4712 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 ||
      d.minute < 0 || d.minute > 59 || d.weekday < 0 || d.weekday > 6) {
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d weekday %d", d.year, d.month, d.day, d.hour, d.minute, d.weekday);
  }
  return text;
}

// The first wrong date in any time zone at jd, or "" when every zone is right.
std::string wrong_in_some_zone(double jd) {
  for (int16_t zone = -12; zone <= 12; ++zone) {
    time_zone = zone;
    jd_to_calendar(jd);
    for (const CalendarRecord* d : {&UtDate, &LocalDate}) {
      const std::string wrong = wrong_fields(*d);
      if (!wrong.empty()) return "zone " + std::to_string(zone) + ": " + wrong;
    }
  }
  return "";
}

TEST(TimeSteps, CalendarIsRightThroughoutTheRange) {
  const double span = latest_shown_day - earliest_shown_day;
  for (int k = 0; k <= 4000; ++k) {
    const double jd = earliest_shown_day + span * k / 4000.0;
    EXPECT_EQ(wrong_in_some_zone(jd), "") << "Julian Day " << jd;
  }
}

// The edges lie where the calendar or the status line breaks.
TEST(TimeSteps, CalendarBreaksJustOutsideTheRange) {
  const struct {
    const char* name;
    double jd;
    bool right;
  } cases[] = {
      {"first instant, Julian Day 0", earliest_shown_day, true},
      {"a minute before: day 0 at zone -12", earliest_shown_day - minute, false},
      {"last instant", latest_shown_day, true},
      {"a minute after: local year -32768 at zone 12", latest_shown_day + minute, false},
  };
  for (const auto& c : cases) {
    const std::string wrong = wrong_in_some_zone(c.jd);
    if (c.right) {
      EXPECT_EQ(wrong, "") << c.name;
    } else {
      EXPECT_NE(wrong, "") << c.name;
    }
  }
}

// Rightmost inked column of the status line's rows, or -1 for none.
int rightmost_status_ink() {
  int rightmost = -1;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (screen_pixel(x, y) != 0 && x > rightmost) rightmost = x;
  return rightmost;
}

// The status line keeps a blank column before the screen's right edge at the
// dates of the range's edges and at a wide date of 2000, so none of it is cut off.
TEST(TimeSteps, StatusLineFitsAtTheEdges) {
  enter_graphics_mode();
  for (double jd : {earliest_shown_day, latest_shown_day, 2451545.0 + 21.9}) {
    for (int16_t zone : {int16_t{-12}, int16_t{0}, int16_t{12}}) {
      time_zone = zone;
      jd_to_calendar(jd);
      clear_screen_planes();
      draw_status_line();
      const int rightmost = rightmost_status_ink();
      EXPECT_GT(rightmost, 600) << "Julian Day " << jd << ", zone " << zone;
      EXPECT_LT(rightmost, screen_width - 1) << "Julian Day " << jd << ", zone " << zone;
    }
  }
}

// A held key at the largest step, as the key loop applies it: it stops within
// one step of the edge, where the fields are still right.
TEST(TimeSteps, HeldKeysAtTheLargestStepStopAtTheEdges) {
  for (double days : {-largest_step_days, largest_step_days}) {
    julian_day = 2451545.0;
    int steps = 0;
    while (step_instant(days) && steps < 1000000) ++steps;
    const double edge = days < 0 ? earliest_shown_day : latest_shown_day;
    EXPECT_LE(std::abs(julian_day - edge), largest_step_days) << days;
    EXPECT_GE(julian_day, earliest_shown_day);
    EXPECT_LE(julian_day, latest_shown_day);
    EXPECT_EQ(wrong_in_some_zone(julian_day), "") << days;
  }
}

}  // namespace
