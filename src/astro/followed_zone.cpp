#include "astro/followed_zone.h"

#include <cstdio>
#include <cstring>

#include "astro/calendar.h"
#include "platform/dos.h"
#include "state/sky_state.h"

char followed_zone[zone_name_size] = "";
bool zone_following = false;

namespace {

constexpr double seconds_per_day = 86400.0;
// One day either way, 1440 minutes, so the rounded offset fits an int16_t.
constexpr int32_t widest_offset_seconds = 1440 * 60;

bool minutes_off_told = false;

// Seconds since 1970 UT of jd, rounded to the nearest second; held within
// 2^62 either way, far beyond any year a zone file knows, so that the
// conversion never overflows.
int64_t unix_seconds_of(double jd) {
  constexpr double farthest_seconds = 4611686018427387904.0;
  const double seconds = (jd - unix_epoch_jd) * seconds_per_day;
  if (!(seconds > -farthest_seconds)) return static_cast<int64_t>(-farthest_seconds);
  if (!(seconds < farthest_seconds)) return static_cast<int64_t>(farthest_seconds);
  return static_cast<int64_t>(seconds < 0.0 ? seconds - 0.5 : seconds + 0.5);
}

// The nearest whole number of sixtieths (seconds to minutes, minutes to
// hours), a half away from zero.
int16_t sixtieths_nearest(int32_t value) {
  // Division truncates, so a negative value is rounded as its magnitude: 330 minutes give 360 / 60
  // = 6 hours, and -330 give -6.
  return static_cast<int16_t>(value < 0 ? -((-value + 30) / 60) : (value + 30) / 60);
}

}  // namespace

void tell_zone_minutes_off(const char* zone, int16_t offset_minutes, int16_t zone_hours) {
  if (minutes_off_told || zone_hours * 60 == offset_minutes) return;
  minutes_off_told = true;
  const int16_t off = static_cast<int16_t>(offset_minutes < 0 ? -offset_minutes : offset_minutes);
  std::fprintf(stderr,
               "vorq: %s is UT%c%d:%02d, but the zone row holds whole hours from -12 to 12: it shows %d, and "
               "the local time shown is the clocks' there\n",
               zone, offset_minutes < 0 ? '-' : '+', off / 60, off % 60, zone_hours);
}

int zone_minutes_at(const char* zone, double jd, int16_t* minutes) {
  int32_t seconds = 0;
  if (!dos_zone_offset(zone, unix_seconds_of(jd), &seconds)) return 0;
  if (seconds < -widest_offset_seconds || seconds > widest_offset_seconds) return 0;
  *minutes = sixtieths_nearest(seconds);
  return 1;
}

int local_time_in_zone(const char* zone, int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
                       double* jd) {
  const double reading = date_to_jd(year, month, day, hour, minute);
  int16_t first = 0, second = 0, after = 0;
  // The offset at the reading taken as UT is at most a day off; the offset at
  // the instant it gives is the one in force there, except across a change.
  if (!zone_minutes_at(zone, reading, &first)) return 0;
  if (!zone_minutes_at(zone, reading - first / 1440.0, &second)) return 0;
  *jd = reading - second / 1440.0;
  // A reading that a change skips comes out later by the change, as the
  // clocks read it then.
  if (zone_minutes_at(zone, *jd, &after) && after != second) {
    int16_t y, mo, d;
    const int32_t clock_minutes = hour * 60 + minute + after - second;
    date_of_day_count(day_count(year, month, day) + clock_minutes / 1440, &y, &mo, &d);
    std::fprintf(stderr,
                 "vorq: %d-%02d-%02d %02d:%02d does not exist in %s, which a change of summer time skips: "
                 "taken as %d-%02d-%02d %02d:%02d\n",
                 year, month, day, hour, minute, zone, y, mo, d, clock_minutes % 1440 / 60, clock_minutes % 60);
  }
  return 1;
}

int64_t clock_minute(int64_t clock_seconds) {
  // Division truncates towards zero: before 1970 it would give the next minute.
  return clock_seconds / 60 - (clock_seconds % 60 < 0 ? 1 : 0);
}

double jd_of_clock_minute(int64_t clock_seconds) {
  return unix_epoch_jd + static_cast<double>(clock_minute(clock_seconds)) / 1440.0;
}

int16_t whole_hours_of(int16_t minutes) {
  int16_t hours = sixtieths_nearest(minutes);
  // An offset of 840 minutes rounds to 14 hours and is held at 12.
  if (hours > widest_zone) hours = widest_zone;
  if (hours < -widest_zone) hours = -widest_zone;
  return hours;
}

int follow_zone_of_place(const char* zone) {
  int16_t minutes = 0;
  if (std::strlen(zone) >= static_cast<size_t>(zone_name_size) || !zone_minutes_at(zone, julian_day, &minutes))
    return 0;
  std::strcpy(followed_zone, zone);
  zone_following = true;
  return 1;
}

namespace {

// The zone row's whole hours for an offset, and the minutes the clocks run beyond them.
void take_offset(int16_t minutes) {
  time_zone = whole_hours_of(minutes);
  zone_extra_minutes = static_cast<int16_t>(minutes - time_zone * 60);
}

}  // namespace

int follow_zone() {
  if (!zone_following) return 0;
  int16_t minutes = 0;
  if (!zone_minutes_at(followed_zone, julian_day, &minutes)) return 0;
  const int16_t before = time_zone;
  take_offset(minutes);
  tell_zone_minutes_off(followed_zone, minutes, time_zone);
  return time_zone != before ? 1 : 0;
}

void stop_following_zone() {
  zone_following = false;
  zone_extra_minutes = 0;
}

void set_local_time(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute) {
  double jd = 0.0;
  int16_t minutes = 0;
  if (zone_following && local_time_in_zone(followed_zone, year, month, day, hour, minute, &jd) &&
      zone_minutes_at(followed_zone, jd, &minutes)) {
    take_offset(minutes);
    julian_day = jd;
  } else {
    julian_day = date_to_jd(year, month, day, static_cast<int16_t>(hour - time_zone), minute);
  }
  jd_to_calendar(julian_day);
}
