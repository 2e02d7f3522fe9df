// --city and --now: the city's place and zone, and the clock's instant.
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "requests/places/places.h"
#include "requests/sky_link/sky_link_parts.h"
#include "shell/shell.h"
#include "sky/planets.h"
#include "state/message_text.h"
#include "state/numbers.h"
#include "state/sky_state.h"
#include "ui/line_editor.h"
#include "ui/settings_dialog.h"

namespace {

int refuse(const std::string& message) {
  std::fprintf(stderr, "vorq-headless: %s\n", message.c_str());
  return 2;
}

std::string dialog_years_text() {
  return std::to_string(first_year) + "-01-01 00:00 to " + std::to_string(last_year) + "-12-31 23:59";
}

// "YYYY-MM-DD HH:MM" of a local time in minutes since the calendar's day 0.
std::string minute_text(long minutes) {
  int16_t y, m, d;
  date_of_day_count(static_cast<int32_t>(minutes / 1440), &y, &m, &d);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", y, m, d, static_cast<int>(minutes % 1440 / 60),
                static_cast<int>(minutes % 60));
  return text;
}

// --now: the date and time not given are the clock's, in a zone offset
// minutes ahead of UT. Returns 0, or 2 after a line when the clock's date
// is one the dialog does not take.
int take_clock(RenderOptions* o, const RenderStart& start, int16_t offset) {
  const int64_t local = clock_minute(start.clock_seconds) + offset;
  if (!o->date_given && !date_rows_take(local))
    return refuse("--now: the clock's local time is not within " + dialog_years_text());
  const int64_t in_day = (local % 1440 + 1440) % 1440;
  if (!o->date_given) {
    int16_t y, m, d;
    date_of_day_count(static_cast<int32_t>((local - in_day) / 1440 + day_count(1970, 1, 1)), &y, &m, &d);
    o->year = y;
    o->month = m;
    o->day = d;
  }
  if (!o->time_given) {
    o->hour = static_cast<int>(in_day / 60);
    o->minute = static_cast<int>(in_day % 60);
  }
  return 0;
}

// The first instant the dialog is given must be one it takes: each frame is
// drawn by a Page Up, so a time-lapse types the instant one step before its
// first frame, and a city's is typed as universal time, which its zone may
// carry out of the years the local time lies in. Returns 0, or 2 after a
// line naming what put it outside.
int check_first_instant(const RenderOptions& o) {
  const int step = o.gif ? o.step_minutes : 0;
  const long first = minutes_of(o.year, o.month, o.day, o.hour, o.minute) - step;
  const long typed = o.zone_name.empty() ? first : o.ut_minutes - step;
  const long epoch = minutes_of(1970, 1, 1, 0, 0);
  if (date_rows_take(typed - epoch)) return 0;
  if (o.zone_name.empty())
    return refuse("--date: a time-lapse must start at least one --step after " + std::to_string(first_year) +
                  "-01-01 00:00");
  return refuse("--city: " + minute_text(first) + " in " + o.zone_name + " is " + minute_text(typed) +
                " universal time, outside " + dialog_years_text());
}

}  // namespace

int settle_city_and_now(RenderOptions* o, const RenderStart& start) {
  static CityFile file;
  CityChoice city;
  if (o->city_given) {
    if (int status = choose_city("vorq-headless", o->city, &file, &city); status != 0) return status;
    o->place_given = true;
    o->place_text = city.place_text;
  }
  int16_t offset = static_cast<int16_t>(o->time_zone * 60);
  if (o->now && !(o->date_given && o->time_given)) {
    if (o->city_given) zone_minutes_at(city.zone.c_str(), jd_of_clock_minute(start.clock_seconds), &offset);
    if (int status = take_clock(o, start, offset); status != 0) return status;
  }
  // Without --date and --now the date is the clock's, which may lie anywhere.
  if (!real_date(o->year, o->month, o->day))
    return refuse("--date: today, by the clock, is not a date from " + std::to_string(first_year) + "-01-01 to " +
                  std::to_string(last_year) + "-12-31; give --date");
  if (!o->city_given) return check_first_instant(*o);
  // The offset in force at the picture's local time, which is taken as the
  // clocks read it where a change of summer time skips it; the zone row takes
  // the nearest whole hour, so the local time typed runs ahead by the difference.
  double jd = 0.0;
  local_time_in_zone(city.zone.c_str(), static_cast<int16_t>(o->year), static_cast<int16_t>(o->month),
                     static_cast<int16_t>(o->day), static_cast<int16_t>(o->hour), static_cast<int16_t>(o->minute), &jd);
  zone_minutes_at(city.zone.c_str(), jd, &offset);
  o->ut_minutes = std::lround((jd - unix_epoch_jd) * 1440.0) + minutes_of(1970, 1, 1, 0, 0);
  const long clocks = o->ut_minutes + offset;
  int16_t y, m, d;
  date_of_day_count(static_cast<int32_t>(clocks / 1440), &y, &m, &d);
  o->year = y;
  o->month = m;
  o->day = d;
  o->hour = static_cast<int>(clocks % 1440 / 60);
  o->minute = static_cast<int>(clocks % 60);
  o->zone_name = city.zone;
  o->time_zone = whole_hours_of(offset);
  o->minutes_ahead = static_cast<int16_t>(o->time_zone * 60 - offset);
  if (int status = check_first_instant(*o); status != 0) return status;
  tell_zone_minutes_off(city.zone.c_str(), offset, o->time_zone);
  return 0;
}
