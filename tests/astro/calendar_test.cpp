// Julian Days from dates, calendar fields from Julian Days, and the start-up instant.
#include "astro/calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "backends/headless/headless.h"
#include "state/sky_state.h"

namespace {

// Puts all six fields into one string, so a single EXPECT_EQ compares a whole record and a failure
// prints both dates in readable form.
std::string describe(const CalendarRecord& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d weekday %d", r.year, r.month, r.day, r.hour, r.minute,
                r.weekday);
  return text;
}

// The braces fill CalendarRecord by position, so the arguments must keep the order of its fields.
// Weekdays count from 0 for Sunday: 31 December 1899 is given 0 below.
CalendarRecord record(int year, int month, int day, int hour, int minute, int weekday) {
  return {static_cast<int16_t>(year), static_cast<int16_t>(month),  static_cast<int16_t>(day),
          static_cast<int16_t>(hour), static_cast<int16_t>(minute), static_cast<int16_t>(weekday)};
}

// Plain ints keep the table free of casts; the test narrows them to the int16_t that date_to_jd
// takes.
struct JdCase {
  const char* name;
  int year, month, day, hour, minute;
  double wanted;
};

// Julian Days begin at noon, so midnight ends in .5. The reform leaves no gap in the count: 4
// October 1582 is 2299159.5 and the next day, 15 October, 2299160.5. Fields outside their range
// carry over, and minutes are added even to a negative hour: -1 h 30 min is -30 minutes, hence
// -0.5 / 24.
const JdCase jd_cases[] = {
    {"last Julian day", 1582, 10, 4, 0, 0, 2299159.5},
    {"first Gregorian day follows it", 1582, 10, 15, 0, 0, 2299160.5},
    {"J2000 noon", 2000, 1, 1, 12, 0, 2451545.0},
    {"start of 1900", 1900, 1, 1, 0, 0, 2415020.5},
    {"February counts in the previous year", 2000, 2, 29, 0, 0, 2451603.5},
    {"hour beyond 23 moves into the next day", 1997, 1, 5, 25, 0, 2450453.5 + 25.0 / 24.0},
    {"negative hour moves into the previous day", 1997, 1, 5, -1, 30, 2450453.5 - 0.5 / 24.0},
    {"day 0 is the last day of the previous month", 1997, 3, 0, 0, 0, 2450507.5},
    {"month 0 is December of the previous year", 1997, 0, 1, 0, 0, 2450418.5},
};

TEST(DateToJd, Examples) {
  for (const JdCase& c : jd_cases) {
    double got = date_to_jd(static_cast<int16_t>(c.year), static_cast<int16_t>(c.month), static_cast<int16_t>(c.day),
                            static_cast<int16_t>(c.hour), static_cast<int16_t>(c.minute));
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, at this size about 2e-9 days, far below a
    // second.
    EXPECT_DOUBLE_EQ(got, c.wanted) << c.name;
  }
}

// One instant with its fields in UT and in a zone; zone is the hours added to UT to get local
// time, negative to the west.
struct CalendarCase {
  const char* name;
  int zone;
  double jd;
  CalendarRecord ut, local;
};

// Julian Days of UT instants in these cases come from date_to_jd, whose examples are above.
double jd_of(int year, int month, int day, int hour, int minute) {
  return date_to_jd(static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
                    static_cast<int16_t>(hour), static_cast<int16_t>(minute));
}

// The cases move the local date forward and back over day, month and year ends, where day, month,
// year and weekday must change together. With zone 1, 23:30 UT on Friday 31 January 1997 is 00:30
// on Saturday 1 February.
TEST(JdToCalendar, Examples) {
  const CalendarCase cases[] = {
      {"end of 1899, Sunday", 0, 2415020.0, record(1899, 12, 31, 12, 0, 0), record(1899, 12, 31, 12, 0, 0)},
      {"start of 2100, Friday", 0, 2488070.0, record(2100, 1, 1, 12, 0, 5), record(2100, 1, 1, 12, 0, 5)},
      {"short path over midnight", 1, jd_of(1997, 3, 15, 23, 30), record(1997, 3, 15, 23, 30, 6),
       record(1997, 3, 16, 0, 30, 0)},
      {"full path over a month end", 1, jd_of(1997, 1, 31, 23, 30), record(1997, 1, 31, 23, 30, 5),
       record(1997, 2, 1, 0, 30, 6)},
      {"full path over a year end", 1, jd_of(1997, 12, 31, 23, 30), record(1997, 12, 31, 23, 30, 3),
       record(1998, 1, 1, 0, 30, 4)},
      {"back into a leap day", -1, jd_of(1996, 3, 1, 0, 30), record(1996, 3, 1, 0, 30, 5),
       record(1996, 2, 29, 23, 30, 4)},
      {"back into 28 February", -1, jd_of(1997, 3, 1, 0, 30), record(1997, 3, 1, 0, 30, 6),
       record(1997, 2, 28, 23, 30, 5)},
      {"zone 12 reaches the next midnight", 12, jd_of(1997, 3, 15, 12, 0), record(1997, 3, 15, 12, 0, 6),
       record(1997, 3, 16, 0, 0, 0)},
      {"zone -12 reaches the same midnight", -12, jd_of(1997, 3, 15, 12, 0), record(1997, 3, 15, 12, 0, 6),
       record(1997, 3, 15, 0, 0, 6)},
      {"local midnight on day 28 takes the full path", 0, jd_of(1997, 2, 28, 0, 0), record(1997, 2, 28, 0, 0, 5),
       record(1997, 2, 28, 0, 0, 5)},
  };
  for (const CalendarCase& c : cases) {
    // The zone is a global that jd_to_calendar reads, so it must be set before the call; the
    // results come back in the globals UtDate and LocalDate.
    time_zone = static_cast<int16_t>(c.zone);
    jd_to_calendar(c.jd);
    EXPECT_EQ(describe(UtDate), describe(c.ut)) << c.name << " (UT)";
    EXPECT_EQ(describe(LocalDate), describe(c.local)) << c.name << " (local)";
  }
  // The zone outlives the test, so it is put back to 0 for those that run after it.
  time_zone = 0;
}

// Every minute of a day goes to a Julian Day and comes back as the same minute.
TEST(JdToCalendar, EveryMinuteOfADayComesBack) {
  struct Day {
    int year, month, day, weekday;
  };
  // The first two days are neighbours across the reform: the date jumps from 4 to 15 October, but
  // the weekday only moves from Thursday (4) to Friday (5).
  const Day days[] = {{1582, 10, 4, 4}, {1582, 10, 15, 5}, {1900, 1, 1, 1}, {2000, 2, 29, 2}, {2099, 12, 31, 4}};
  time_zone = 0;
  for (const Day& d : days) {
    for (int minute_of_day = 0; minute_of_day < 1440; ++minute_of_day) {
      int hour = minute_of_day / 60;
      int minute = minute_of_day % 60;
      // Most minutes are no exact binary fraction of a day, so a Julian Day may fall a hair below
      // its minute; cutting it off without rounding would give the minute before.
      jd_to_calendar(jd_of(d.year, d.month, d.day, hour, minute));
      ASSERT_EQ(describe(UtDate), describe(record(d.year, d.month, d.day, hour, minute, d.weekday)));
    }
  }
}

// Local fields near month and year ends equal the UT fields of the instant moved by
// the zone's hours; both paths of the local date are crossed.
TEST(JdToCalendar, LocalDateRollsOverMonthAndYearEnds) {
  const int zones[] = {-12, -1, 1, 12};
  struct Boundary {
    int year, month, day;  // the first day of a month
  };
  // The days before these cover both lengths of February, 30-day months and the year's end, with
  // 2000 as a leap century.
  const Boundary boundaries[] = {{1996, 3, 1}, {1997, 3, 1}, {1997, 5, 1}, {1997, 10, 1},
                                 {1998, 1, 1}, {2000, 3, 1}, {2100, 1, 1}};
  for (const Boundary& b : boundaries) {
    double first = jd_of(b.year, b.month, b.day, 0, 0);
    for (int zone : zones) {
      // Two days on either side in steps of 7 minutes; 7 does not divide 1440, so each day is
      // sampled at other minutes than the day before.
      for (int minutes = -2 * 1440; minutes < 2 * 1440; minutes += 7) {
        double jd = first + minutes / 1440.0;
        time_zone = 0;
        jd_to_calendar(jd + zone / 24.0);
        // A copy, because the next jd_to_calendar overwrites UtDate.
        CalendarRecord wanted = UtDate;
        time_zone = static_cast<int16_t>(zone);
        jd_to_calendar(jd);
        ASSERT_EQ(describe(LocalDate), describe(wanted)) << "zone " << zone << ", UT " << describe(UtDate);
      }
    }
  }
  time_zone = 0;
}

TEST(DaysInMonth, ByTheCalendarsOwnYears) {
  struct MonthCase {
    const char* name;
    int year, month, wanted;
  };
  // The Julian rule holds before the reform, so 1500 is a leap year although 1900 is not. October
  // 1582 has days 1 to 4 and 15 to 31: 4 + 17 = 21.
  const MonthCase cases[] = {
      {"a leap year's February", 2024, 2, 29},
      {"a century's February", 1900, 2, 28},
      {"a fourth century's February", 2000, 2, 29},
      {"2100 is no leap year", 2100, 2, 28},
      {"a Julian century's February", 1500, 2, 29},
      {"the October of the reform", 1582, 10, 21},
      {"December", 2026, 12, 31},
      {"April", 2026, 4, 30},
  };
  for (const MonthCase& c : cases) {
    EXPECT_EQ(days_in_month(static_cast<int16_t>(c.year), static_cast<int16_t>(c.month)), c.wanted) << c.name;
  }
}

// Every day of the years the pictures take comes back from its day count, one
// count after the day before.
TEST(DayCount, EveryDayComesBack) {
  // The count of the day before the loop starts, so that 1 January 1900 is checked like the
  // others.
  int32_t previous = day_count(1899, 12, 31);
  for (int16_t year = 1900; year <= 2100; ++year) {
    for (int16_t month = 1; month <= 12; ++month) {
      for (int16_t day = 1; day <= days_in_month(year, month); ++day) {
        int32_t count = day_count(year, month, day);
        // This also checks days_in_month: a month one day short or long would break the step of 1
        // at the start of the next.
        ASSERT_EQ(count, previous + 1) << year << "-" << month << "-" << day;
        int16_t y = 0, m = 0, d = 0;
        date_of_day_count(count, &y, &m, &d);
        // Hour, minute and weekday are 0 on both sides, so only the date is compared.
        ASSERT_EQ(describe(record(y, m, d, 0, 0, 0)), describe(record(year, month, day, 0, 0, 0)));
        previous = count;
      }
    }
  }
}

// The script sets the date the headless clock gives. 22:00 in zone 1 is 21:00 UT, so the Julian
// Day is 2450453.5 + 21 / 24 = 2450454.375.
TEST(SetDateFromClock, TakesTwentyTwoHoursLocalOfTheClockDate) {
  std::string error;
  ASSERT_TRUE(load_script("date 1997 1 5\n", &error)) << error;
  // Must come before set_date_from_clock, which turns the local hour into UT with it.
  time_zone = 1;
  set_date_from_clock();
  EXPECT_DOUBLE_EQ(julian_day, 2450454.375);
  EXPECT_EQ(describe(UtDate), describe(record(1997, 1, 5, 21, 0, 0)));
  EXPECT_EQ(describe(LocalDate), describe(record(1997, 1, 5, 22, 0, 0)));
  time_zone = 0;
}

}  // namespace
