#include "astro/sidereal.h"

#include <cmath>

#include "astro/calendar.h"
#include "shared/numbers.h"
#include "shared/sky_state.h"

namespace {

// Coefficients of the short sidereal-time formula, single precision: hours per day of
// the year, hours per day elapsed, and the offset in hours.
constexpr float hours_per_year_day = 0.0657098f;
constexpr float hours_per_day_elapsed = 24.048f;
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

int32_t year_start_day(int16_t year) {
  int32_t y = year - 1;
  int32_t b = y >= 1582 ? gregorian_correction(y) : 0;
  return quarter(1461 * y) + b + 1721422;
}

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
