// Greenwich sidereal time of the current instant, by the short method of
// Duffett-Smith, Practical Astronomy with your Calculator (3rd ed., 1988),
// in its conversion of UT to GST: GST = 0.0657098 D - B + 1.002738 UT hours, D the days since
// 0 January 0h UT, with B fixed for every year (see sidereal.cpp).
#pragma once
#include <cstdint>

// The Julian Day of 0 January of year at 0h UT, less 0.5: julian_day - 0.5
// less it counts the days of the year gone by.
//   Given:    year  1..32767; the Gregorian correction applies from 1583 on
//   Returned:       days, a whole number
int32_t year_start_day(int16_t year);

// The Greenwich sidereal time of julian_day.
//   Given:    julian_day           (global) days, UT
//             UtDate.year          (global) its year, as the last jd_to_calendar left it
//   Returned: local_sidereal_time  (global) centidegrees, whole minutes of time
//                                  times 25: a multiple of 25 in 0..35975; the
//                                  Greenwich time, which the pass then makes local
void compute_sidereal_time();
