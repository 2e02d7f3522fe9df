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

// ---- calendar fields of julian_day ----
extern CalendarRecord UtDate;     // universal time
extern CalendarRecord LocalDate;  // universal time plus time_zone hours

// The days a Gregorian date's Julian Day differs from that of the same
// Julian-calendar date, for year (counted from March): 2 - C + C / 4, C the
// year's hundreds, as in Meeus, Astronomical Algorithms, chapter 7 (-13 in 1900..2099).
int32_t gregorian_correction(int32_t year);
// Whole days from the count's day 0 (Julian Day 1720994.5) to the date's
// midnight; day may lie outside the month, month outside 1..12 (0 is December before).
int32_t day_count(int16_t year, int16_t month, int16_t day);
// The date whose midnight lies count whole days after the count's day 0.
void date_of_day_count(int32_t count, int16_t* year, int16_t* month, int16_t* day);
// Days in month (1..12) of year: 28 to 31, and 21 in October 1582, whose 5th to 14th were skipped.
int16_t days_in_month(int16_t year, int16_t month);
// The Julian Day of a date and clock time; hour may lie outside 0..23.
double date_to_jd(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute);
// Sets UtDate and LocalDate from jd (days, UT) and time_zone.
void jd_to_calendar(double jd);
// Sets julian_day to 22:00 local time of today's date, and the calendar fields.
void set_date_from_clock();
