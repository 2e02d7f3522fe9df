// Calendar dates and Julian Days, in universal and in local time.
// Julian calendar up to 4 October 1582, Gregorian from 15 October 1582.
#pragma once
#include <cstdint>

// The calendar fields of one instant.
struct CalendarRecord {
  int16_t year;     // calendar year
  int16_t month;    // 1..12
  int16_t day;      // 1..31
  int16_t hour;     // 0..23
  int16_t minute;   // 0..59
  int16_t weekday;  // 0 = Sunday .. 6 = Saturday
};

// ---- instants the calendar shows right ----
// Julian Days (UT) whose local date lies in the years -999..9999 in every time
// zone from -12 to 12. Below Julian Day 0 the day count truncates the wrong way
// and gives negative hours and months; a year of five characters, -1000 or
// 10000, pushes the universal time of the status line past the screen's edge.
constexpr double earliest_shown_day = 1356174.0;               // 1 January -999, 12:00 UT
constexpr double latest_shown_day = 5373483.5 + 719 / 1440.0;  // 31 December 9999, 11:59 UT

// ---- calendar fields of julian_day ----
extern CalendarRecord UtDate;     // universal time
extern CalendarRecord LocalDate;  // universal time plus time_zone hours

// The Julian Day of a date and clock time; hour may lie outside 0..23.
double date_to_jd(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute);
// Sets UtDate and LocalDate from jd (days, UT) and time_zone.
void jd_to_calendar(double jd);
// Sets julian_day to 22:00 local time of today's date, and the calendar fields.
void set_date_from_clock();
