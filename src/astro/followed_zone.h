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
extern uint8_t zone_following;              // 1 while time_zone follows followed_zone, 0 when it stays as set

// The clock's minute: clock_seconds (since 1970 UT) with the seconds dropped,
// in whole minutes since 1970, the minute under way also before 1970.
int64_t clock_minute(int64_t clock_seconds);
// The clock's minute as a Julian Day (days, UT).
double jd_of_clock_minute(int64_t clock_seconds);
// The offset in force in zone at jd (days, UT), rounded to the whole minute.
// Returns 0 when the zone is unknown, else 1.
int zone_minutes_at(const char* zone, double jd, int16_t* minutes);
// The instant (days, UT) at which the clocks of zone read the given local
// date and time; a reading that a change of summer time skips or repeats
// takes the offset in force just after it. Returns 0 when the zone is unknown.
int local_time_in_zone(const char* zone, int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
                       double* jd);
// The whole hour nearest an offset in minutes (a half hour away from zero),
// held within the zone row's -12..12.
int16_t whole_hours_of(int16_t minutes);
// The first time a zone's offset is not the whole hours the zone row shows,
// one line on standard error says how far the local time shown is off.
void tell_zone_minutes_off(const char* zone, int16_t offset_minutes, int16_t zone_hours);
// Starts following zone. Returns 0 (and follows nothing) when the zone is unknown.
int follow_zone_of_place(const char* zone);
// While following: time_zone from the offset at julian_day, told once when
// it is off (tell_zone_minutes_off). Returns 1 when time_zone changed.
int follow_zone();
// The local-time row: julian_day from a local date and time converted with
// time_zone, and the calendar fields. While following, time_zone is first the
// zone row's whole hours in force there at that local time, so a date in
// summer typed in winter is read on summer time, and a time accepted as shown
// stays where it is also in a zone not of whole hours.
void set_local_time(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute);
