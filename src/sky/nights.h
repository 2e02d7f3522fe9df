// The nights of the almanac: the window from 12:00 local time of a date to
// 12:00 of the next day, and an instant on the clocks of the zone in use:
// time_zone hours, or while a place's zone is followed, the offsets in force there.
#pragma once
#include <cstdint>

#include "astro/calendar.h"

// The window of one night.
struct NightWindow {
  double start;   // days, UT: 12:00 local time of the date
  double end;     // days, UT: 12:00 local time of the next day
  int16_t year;   // the local date the night begins on
  int16_t month;  // 1..12
  int16_t day;    // 1..31
};

// The time of day of an event, to the nearest minute, on the clocks of the zone in use.
struct LocalClock {
  CalendarRecord date;     // local date and time, to the minute
  int16_t offset_minutes;  // minutes added to UT there, -1440..1440
};

// The night that begins on a local date.
//   Given:    year, month, day   the local date, years 1000..3000
//             time_zone, followed_zone, zone_following (globals)
//   Returned: night              its window
//             1, or 0 when a followed zone has no offset for it
int night_of_date(int16_t year, int16_t month, int16_t day, NightWindow* night);

// The night an instant belongs to: that of its local date, or of the day
// before when the local clocks read earlier than 12:00.
//   Given:    jd     days, UT
//   Returned: night  its window; 1, or 0 as night_of_date
int night_of_instant(double jd, NightWindow* night);

// The offset from UT of the zone in use at an instant: time_zone hours, or
// the followed zone's offset in force then.
//   Given:    jd  days, UT
//   Returned:     minutes, -1440..1440
int16_t zone_minutes_in_use(double jd);

// An instant on the clocks of the zone in use, to the nearest minute.
//   Given:    jd     days, UT
//   Returned: clock  the local date and time and the offset in force
void local_clock_of(double jd, LocalClock* clock);
