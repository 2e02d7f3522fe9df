// One pass of the sky for the current instant and place: the time terms, the
// catalogue's visible list and, on request, the bodies.
#pragma once
#include <cstdint>

// Rebuilds VisibleList for julian_day, latitude and longitude from the
// entries whose declination lies in lowest_declination..highest_declination
// (centidegrees); brings
// local_sidereal_time, UtDate and LocalDate up to date first.
void compute_sky(int16_t lowest_declination, int16_t highest_declination);
