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
// Julian Days (UT) whose local date is right in every time zone from -12 to
// 12. Before Julian Day 0 the day count truncates the wrong way and gives day
// 0 or negative hours; after the year 32767 the year wraps to -32768.
constexpr double earliest_shown_day = 0.0;                      // 1 January -4712, 12:00 UT
constexpr double latest_shown_day = 13689324.5 + 719 / 1440.0;  // 31 December 32767, 11:59 UT

// ---- calendar fields of julian_day ----
extern CalendarRecord UtDate;     // universal time
extern CalendarRecord LocalDate;  // universal time plus time_zone hours

// The Julian Day of a date and clock time; hour may lie outside 0..23.
double date_to_jd(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute);
// Sets UtDate and LocalDate from jd (days, UT) and time_zone.
void jd_to_calendar(double jd);
// Sets julian_day to 22:00 local time of today's date, and the calendar fields.
void set_date_from_clock();
