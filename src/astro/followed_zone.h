// The time zone of a place's zone file, and the zone row following it: while
// a place's zone is followed, time_zone is the whole hour nearest the offset
// from universal time in force there at the current instant, summer time
// included.
#pragma once
#include <cstdint>

constexpr double unix_epoch_jd = 2440587.5;  // days, UT: 1970-01-01 00:00, where the clock's seconds count from
constexpr int zone_name_size = 40;           // bytes of a zone-file name, its end included
constexpr int16_t widest_zone = 12;          // hours, the zone row's limit either way

// ---- the followed zone ----
extern char followed_zone[zone_name_size];  // zone-file name ("Europe/Rome"); "" when no place's zone is known
extern bool zone_following;                 // true while time_zone follows followed_zone, false when it stays as set

// The clock's minute: the seconds dropped, the minute under way also before 1970.
//   Given:    clock_seconds  seconds since 1970-01-01 00:00 UT
//   Returned:                whole minutes since 1970-01-01 00:00 UT
int64_t clock_minute(int64_t clock_seconds);
// The clock's minute as a Julian Day.
//   Given:    clock_seconds  seconds since 1970-01-01 00:00 UT
//   Returned:                days, UT: the minute's start (the seconds dropped)
double jd_of_clock_minute(int64_t clock_seconds);

// The offset in force in a zone at an instant.
//   Given:    zone     zone-file name ("Europe/Rome")
//             jd       days, UT
//   Returned: minutes  minutes added to UT, rounded to the whole minute
//             (value)  1, or 0 when the zone is unknown or its offset is beyond
//                      any clock's (minutes untouched)
int zone_minutes_at(const char* zone, double jd, int16_t* minutes);

// The instant at which the clocks of a zone read a local date and time. A
// reading that a change of summer time skips is taken as the clocks read it
// that much later (02:30 on the spring morning in Rome is 03:30 summer time),
// as mktime has it, and said so on standard error; one that a change repeats
// is the second.
//   Given:    zone     zone-file name
//             year, month, day, hour, minute  the local reading (1900..2100, 1..12, 1..31, 0..23, 0..59)
//   Returned: jd       days, UT
//             (value)  1, or 0 when the zone is unknown, as for zone_minutes_at (jd untouched)
int local_time_in_zone(const char* zone, int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
                       double* jd);

// The zone row's hours for an offset.
//   Given:    minutes  minutes added to UT
//   Returned:          hours, the whole hour nearest (a half hour away from
//                      zero), held within -widest_zone..widest_zone
int16_t whole_hours_of(int16_t minutes);

// The first time a zone's offset is not the whole hours the zone row shows,
// one line on standard error says what the row shows, the local time shown
// being the clocks' all the same (zone_extra_minutes).
//   Given:    zone            zone-file name, for the message
//             offset_minutes  minutes added to UT in force there
//             zone_hours      hours the zone row shows
void tell_zone_minutes_off(const char* zone, int16_t offset_minutes, int16_t zone_hours);

// Starts following a zone.
//   Given:    zone             zone-file name
//   Returned: followed_zone    (global) zone, zone_following (global) true
//             (value)          1, or 0 (and nothing followed) when the zone is
//                              unknown or its name does not fit followed_zone
int follow_zone_of_place(const char* zone);

// While following, time_zone and zone_extra_minutes from the offset in force
// at julian_day, told once when it is not whole hours of the row
// (tell_zone_minutes_off).
//   Given:    julian_day, followed_zone, zone_following  (globals)
//   Returned: time_zone           (global) hours, -widest_zone..widest_zone
//             zone_extra_minutes  (global) the clocks' minutes beyond time_zone
//             (value)             1 when time_zone changed, else 0
int follow_zone();

// Ends following for the session (a zone typed by the user): the local time
// is again universal time plus time_zone.
//   Returned: zone_following (global) false, zone_extra_minutes (global) 0
void stop_following_zone();

// The local-time row: julian_day from a local date and time converted with
// time_zone, and the calendar fields. While following, the time is read on
// the place's clocks, so a date in summer typed in winter is read on summer
// time, and a time accepted as shown stays where it is in any zone.
//   Given:    year, month, day, hour, minute  local (1900..2100, 1..12, 1..31, 0..23, 0..59)
//             time_zone, followed_zone, zone_following  (globals)
//   Returned: julian_day  (global) days, UT; UtDate, LocalDate (globals) its calendar fields
//             time_zone   (global) while following, the zone's hours at that local time
void set_local_time(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute);
