// Calendar dates and Julian Days, in universal and in local time.
// Julian calendar up to 4 October 1582, Gregorian from 15 October 1582.
//
// The conversions are those of Meeus, Astronomical Algorithms (1991),
// chapter 7, in whole numbers: a date to its Julian Day as
// INT(365.25 Y) + INT(30.6001 (M + 1)) + D + B + 1720994.5, with January and
// February counted as months 13 and 14 of the year before and B the Gregorian
// correction; a Julian Day back to its date by the inverse steps of the same
// chapter. Valid for years 1..32767; the program takes 1900..2100.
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
extern CalendarRecord LocalDate;  // universal time plus time_zone hours and zone_extra_minutes
// Minutes a followed zone's clocks run ahead of time_zone's whole hours
// (Kolkata +30, Auckland in summer +60, Kiritimati +120), so that the local
// time shown is the clocks' where the zone row cannot hold their offset;
// 0 while no zone is followed. -720..720.
extern int16_t zone_extra_minutes;

// The Gregorian correction B of Meeus, chapter 7: the days by which a
// Gregorian date's Julian Day differs from that of the same Julian-calendar
// date.
//   Given:    year   the year, counted from March (January and February
//                    belong to the year before), 1..32767
//   Returned:        2 - C + C / 4, C = year / 100: -13 over 1900..2099
int32_t gregorian_correction(int32_t year);

// The count's day 0 at midnight is Julian Day day_count_epoch + 0.5.
constexpr int32_t day_count_epoch = 1720994;

// The day count of a date: whole days from the count's day 0, whose
// midnight is Julian Day 1720994.5, to the date's midnight.
//   Given:    year   1..32767
//             month  1..12; 0 is December of the year before, 13 January after
//             day    1..31; 0 is the last day of the month before
//   Returned:        days; Julian calendar up to 4 October 1582, Gregorian after
int32_t day_count(int16_t year, int16_t month, int16_t day);

// The date of a day count, the inverse of day_count.
//   Given:    count  days after the count's day 0, of a date in the years 1..32767
//   Returned: year, month (1..12), day (1..31)
void date_of_day_count(int32_t count, int16_t* year, int16_t* month, int16_t* day);

// The length of a month by this calendar.
//   Given:    year   1..32766;  month  1..12
//   Returned:        days, 28..31; 21 in October 1582, whose 5th to 14th were skipped
int16_t days_in_month(int16_t year, int16_t month);

// The Julian Day of a date and clock time.
//   Given:    year, month, day  as for day_count
//             hour, minute      of the clock; hour may lie outside 0..23 and
//                               moves into the next or previous days
//   Returned:                   days (UT when the clock is UT), to the exact
//                               sum of the whole count, 1720994.5 and minutes / 1440
double date_to_jd(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute);

// The calendar fields of an instant.
//   Given:    jd         days, UT, 2415020.5..2488069.5 (1900..2100)
//             time_zone  (global) whole hours, -12..12
//             zone_extra_minutes (global) minutes, 0 but for a followed zone
//   Returned: UtDate     (global) the UT date, clock and weekday of jd
//             LocalDate  (global) the same of jd plus time_zone hours (and
//                        zone_extra_minutes, converted as the UT date is)
// Each minute is truncated, after adding 0.0003 days so that an instant built
// by date_to_jd from a whole minute comes back as that minute.
void jd_to_calendar(double jd);

// The start-up instant: 22:00 local time of the machine's date.
//   Given:    time_zone    (global) whole hours
//   Returned: julian_day   (global) days, UT
//             UtDate, LocalDate  (globals) its calendar fields
void set_date_from_clock();
