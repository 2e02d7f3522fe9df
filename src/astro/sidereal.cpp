#include "astro/sidereal.h"

#include <cmath>

#include "astro/calendar.h"
#include "state/numbers.h"
#include "state/sky_state.h"

namespace {

// Coefficients of the short sidereal-time formula, single precision.
// Hours the sidereal clock gains in a day: 24 x 0.00273791 (Duffett-Smith's 0.0657098).
constexpr float hours_per_year_day = 0.0657098f;
// Sidereal hours in a day of UT: the method's 1.002738 x 24 would be
// 24.0657; 24.048 makes the time lag by up to a minute late in the UT day.
constexpr float hours_per_day_elapsed = 24.048f;
// The method's B, which it computes for each year from the sidereal time at
// 0h UT of 0 January: over 1975..2030 it runs from 17.34 to 17.41 hours with
// the leap years; 17.38 stands for all of them.
constexpr float offset_hours = 17.38f;

constexpr int16_t minutes_per_day = 1440;
constexpr int16_t centidegrees_per_minute = 25;  // one minute of time

// The sidereal time in whole minutes, brought into one day by a single correction.
int16_t wrap_minutes(int16_t m) {
  if (m < 0) return static_cast<int16_t>(m + minutes_per_day);
  if (m > minutes_per_day - 1) return static_cast<int16_t>(m - minutes_per_day);
  return m;
}

}  // namespace

// 0 January is the calendar's day 0 of January: its midnight, less 0.5, is the day count's epoch on.
int32_t year_start_day(int16_t year) { return day_count(year, 1, 0) + day_count_epoch; }

void compute_sidereal_time() {
  double x = julian_day - 0.5;
  double whole_days = 0.0;
  float f = static_cast<float>(std::modf(x, &whole_days));
  int16_t d = truncate_to_int16(x - year_start_day(UtDate.year));
  float s = static_cast<float>(static_cast<double>(hours_per_year_day) * d +
                               static_cast<double>(hours_per_day_elapsed) * static_cast<double>(f) -
                               static_cast<double>(offset_hours));
  int16_t m = wrap_minutes(truncate_to_int16(static_cast<double>(s) * 60.0));
  local_sidereal_time = static_cast<int16_t>(m * centidegrees_per_minute);
}
