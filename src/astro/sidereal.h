// Greenwich sidereal time of the current instant.
#pragma once
#include <cstdint>

// Julian Day number of 0 January of year at noon (0 January 0h UT less 0.5).
int32_t year_start_day(int16_t year);
// Puts the Greenwich sidereal time of julian_day into local_sidereal_time:
// whole minutes of time times 25, a multiple of 25 in 0..35975. Takes the year
// from UtDate, which still describes the instant of the last jd_to_calendar.
void compute_sidereal_time();
