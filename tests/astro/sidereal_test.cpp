// The Greenwich sidereal time of the short formula, in whole minutes of time.
#include "astro/sidereal.h"

#include <gtest/gtest.h>

#include "astro/calendar.h"
#include "sky/catalogue.h"
#include "sky/sky_pass.h"
#include "state/sky_state.h"

namespace {

// Each value lies 1.5 days before 0h of 1 January: 2450449.5 gives 2450448 for 1997. From 1582 to
// 1583 the difference is 355 days, as the reform dropped ten.
TEST(YearStartDay, Examples) {
  struct Case {
    const char* name;
    int year;
    int32_t wanted;
  } const cases[] = {
      {"1997", 1997, 2450448},
      {"2000", 2000, 2451543},
      {"1582 still counts Julian", 1582, 2298882},
      {"1583 is the first Gregorian year", 1583, 2299237},
      {"1900", 1900, 2415019},
  };
  for (const Case& c : cases) EXPECT_EQ(year_start_day(static_cast<int16_t>(c.year)), c.wanted) << c.name;
}

double jd_of(int year, int month, int day, int hour, int minute) {
  return date_to_jd(static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
                    static_cast<int16_t>(hour), static_cast<int16_t>(minute));
}

// Sets the instant and the year separately, so that a case can pair an instant with another year.
// The result is read as unsigned because values up to 35975 do not fit a signed 16-bit integer.
uint16_t sidereal_for(double jd, int year) {
  julian_day = jd;
  UtDate.year = static_cast<int16_t>(year);
  compute_sidereal_time();
  return static_cast<uint16_t>(local_sidereal_time);
}

TEST(ComputeSiderealTime, Examples) {
  struct Case {
    const char* name;
    double jd;
    int year;
    uint16_t wanted;
  } const cases[] = {
      {"J2000 noon wraps -317 minutes", 2451545.0, 2000, 28075},
      {"5 January 1997 21:00", 2450454.375, 1997, 5975},
      {"1 January 1998 00:30", jd_of(1998, 1, 1, 0, 30), 1998, 10800},
      {"the same with the year still 1997", jd_of(1998, 1, 1, 0, 30), 1997, 10750},
  };
  for (const Case& c : cases) EXPECT_EQ(sidereal_for(c.jd, c.year), c.wanted) << c.name;
}

TEST(ComputeSiderealTime, WholeMinutesWithinOneTurn) {
  time_zone = 0;
  // The uneven step also shifts the time of day from one sample to the next.
  for (double jd = jd_of(1900, 1, 1, 0, 0); jd < jd_of(2100, 12, 31, 0, 0); jd += 3.7173) {
    jd_to_calendar(jd);
    uint16_t lst = sidereal_for(jd, UtDate.year);
    ASSERT_EQ(lst % 25, 0) << "jd " << jd;
    // 35975 is minute 1439; a full turn must already have wrapped to 0.
    ASSERT_LE(lst, 35975) << "jd " << jd;
  }
}

// compute_sky takes the year from the calendar fields of the previous instant, so a
// step over New Year is a minute or two off until the next recomputation.
TEST(ComputeSiderealTime, ComputeSkyUsesTheYearOfThePreviousInstant) {
  catalogue_count = 0;
  longitude = 0;
  time_zone = 0;
  // Leaves 1997 in UtDate; the next line moves only julian_day.
  jd_to_calendar(jd_of(1997, 12, 31, 23, 30));
  julian_day = jd_of(1998, 1, 1, 0, 30);
  compute_sky(-9000, 9000);
  // 430 minutes, from the old year; the same call then brings UtDate to 1998, so the second one
  // gives 432.
  EXPECT_EQ(static_cast<uint16_t>(local_sidereal_time), 10750);
  EXPECT_EQ(UtDate.year, 1998);
  compute_sky(-9000, 9000);
  EXPECT_EQ(static_cast<uint16_t>(local_sidereal_time), 10800);
}

}  // namespace
