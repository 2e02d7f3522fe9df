/*
 * Turns local dates and instants into noon-to-noon windows and clock readings. An instant goes
 * through local_clock_of, with the offset from zone_minutes_in_use, to a date whose window
 * night_of_date works out. The zone globals are read afresh on each call.
 */
#include "sky/nights.h"

#include <cmath>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/followed_zone.h"
#include "state/sky_state.h"

namespace {

constexpr double minutes_per_day = 1440.0;
constexpr double day_count_origin = 1720994.5;  // days, UT: the midnight of day_count's day 0
constexpr int32_t weekday_of_origin = 1720996;  // day counts plus it, modulo 7, give the weekday (0 = Sunday)

double offset_days(int16_t minutes) { return minutes / minutes_per_day; }

}  // namespace

int16_t zone_minutes_in_use(double jd) {
  int16_t minutes = static_cast<int16_t>(time_zone * 60);
  if (zone_following) zone_minutes_at(followed_zone, jd, &minutes);
  return minutes;
}

int night_of_date(int16_t year, int16_t month, int16_t day, NightWindow* night) {
  double start = 0.0, end = 0.0;
  // Hour 36 is the next day's noon, which floors to that day's count across month and year ends.
  const double next = date_to_jd(year, month, day, 36, 0);
  int16_t next_year = 0, next_month = 0, next_day = 0;
  date_of_day_count(static_cast<int32_t>(std::floor(next - day_count_origin)), &next_year, &next_month, &next_day);
  if (zone_following) {
    // Each noon takes its own offset, so a night with a one-hour clock change lasts 23 or 25
    // hours.
    if (!local_time_in_zone(followed_zone, year, month, day, 12, 0, &start) ||
        !local_time_in_zone(followed_zone, next_year, next_month, next_day, 12, 0, &end))
      return 0;
  } else {
    start = date_to_jd(year, month, day, 12, 0) - offset_days(static_cast<int16_t>(time_zone * 60));
    end = start + 1.0;
  }
  night->start = start;
  night->end = end;
  night->year = year;
  night->month = month;
  night->day = day;
  return 1;
}

void local_clock_of(double jd, LocalClock* clock) {
  clock->offset_minutes = zone_minutes_in_use(jd);
  // Rounding comes before the split into day and time, so 23:59:40 becomes 00:00 of the next date.
  const int64_t minutes = std::llround((jd - day_count_origin) * minutes_per_day) + clock->offset_minutes;
  // Rounds down, not toward zero: minute -1 gives count -1 and of_day 1439, 23:59 of the day
  // before.
  const int64_t count = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
  const int32_t of_day = static_cast<int32_t>(minutes - count * 1440);
  date_of_day_count(static_cast<int32_t>(count), &clock->date.year, &clock->date.month, &clock->date.day);
  clock->date.hour = static_cast<int16_t>(of_day / 60);
  clock->date.minute = static_cast<int16_t>(of_day % 60);
  clock->date.weekday = static_cast<int16_t>((count + weekday_of_origin) % 7);
}

int night_of_instant(double jd, NightWindow* night) {
  LocalClock clock;
  local_clock_of(jd, &clock);
  int16_t year = clock.date.year, month = clock.date.month, day = clock.date.day;
  if (clock.date.hour < 12) {
    // Going through the day count turns the 1st into the previous month's last day.
    const int32_t count = day_count(year, month, day) - 1;
    date_of_day_count(count, &year, &month, &day);
  }
  return night_of_date(year, month, day, night);
}
