// One pass of the sky for the current instant and place: the time terms, the
// catalogue's visible list and, on request, the bodies.
#pragma once
#include <cstdint>

// ---- the accurate sky ----
extern bool precise_sky;  // true with --precise: ERFA's apparent sidereal time and the catalogue of date

// One pass.
//   Given:    lowest_declination, highest_declination  centidegrees: the
//             catalogue entries transformed (dec_min and dec_max as a rule)
//             julian_day, time_zone, latitude, longitude, planets_on (globals)
//   Returned: UtDate, LocalDate    (globals) the calendar fields of julian_day
//             local_sidereal_time  (global) first Greenwich, then local, 0..36000
//             the latitude terms, VisibleList and vis_count (globals)
//             Bodies and the Moon's phase terms, when planets_on (globals)
// With precise_sky the Greenwich time is ERFA's apparent sidereal time
// (eraGst06a) to the centidegree, and the catalogue (and the bodies) stand at
// their places of the date: precessed and nutated to the nearest of a grid of
// epochs 64 days apart, which moves the sky drawn by under 0.001 degrees.
// The first such pass keeps the catalogue as loaded.
void compute_sky(int16_t lowest_declination, int16_t highest_declination);
// After passes with precise_sky, the catalogue as loaded again and the bodies
// in its frame, for a caller that turns precise_sky off.
void put_back_catalogue_as_loaded();
// The place of a catalogue entry as loaded, whatever the passes made of it.
//   Given:    entry  0..catalogue_count - 1
//   Returned: right_ascension, declination  degrees, J2000
void catalogue_j2000_place(int entry, double* right_ascension, double* declination);

// Where the last pass put one catalogue entry, as the visible list keeps it.
//   Given:    entry     a catalogue index, 0..catalogue_count - 1
//             dec_min, dec_max, local_sidereal_time and the latitude terms
//             of the pass (globals)
//   Returned: 1 when the entry is inside the declination window and the
//             transform keeps it, with
//             altitude  centidegrees, about 370..9000
//             azimuth   centidegrees from north through east, 0..35999
//             else 0, and neither is written.
int entry_place(int entry, int16_t* altitude, uint16_t* azimuth);
