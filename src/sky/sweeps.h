// The sweeps over the catalogue that fill the visible list: their scalar forms
// (sweeps.cpp), their eight-lane forms (visible_list_avx2.cpp), which fall back
// on the scalar ones for the last few entries, and the entries they hand on to
// each other. fill_visible_list (visible_list.cpp) chooses between them.
//
// One pass works in three sweeps, each without a branch per entry that the
// predictor cannot learn: the entries above the horizon cut are gathered in
// catalogue order, all of them are placed in fixed point, and the few near the
// zenith or the meridian are placed again in floating point.
#pragma once
#include <cstdint>

#include "sky/catalogue.h"
#include "sky/visible_list.h"

// ---- entries above the horizon cut in the current pass, in catalogue order ----
// Eight elements more than the catalogue: every entry (eight at a time in the
// wide sweep) is written, then kept or overwritten.
constexpr int rising_capacity = catalogue_capacity + 8;
extern int16_t rising_entry[rising_capacity];    // catalogue index, 0..8249
extern int16_t rising_hour[rising_capacity];     // hour angle, centidegrees, west positive
extern int16_t rising_sine[rising_capacity];     // sine of the altitude, trig_units, 2100..32767
extern int16_t rising_t[rising_capacity];        // cos H cos(declination), trig_units
extern int16_t rising_sin_dec[rising_capacity];  // sine of the declination, trig_units

// ---- visible entries that take the floating-point formulas ----
extern int16_t floating_entry[visible_capacity + 1];  // index into VisibleList, 0..4199

// The first sweep: the entries above the horizon cut.
//   Given:    first  catalogue index the sweep starts at, 0..catalogue_count
//             v      local sidereal time, centidegrees, 0..36000
//             lowest_declination, highest_declination  centidegrees, the
//                    entries transformed
//             n      entries already gathered, 0..catalogue_count
//             Catalogue, catalogue_count and the latitude terms (globals)
//   Returned: rising_*  (globals) the entries from first on that stand above
//                       the cut, in catalogue order, after the n already there
//             (value)   how many are gathered then
int gather_rising(int first, uint16_t v, int16_t lowest_declination, int16_t highest_declination, int n);
// The second sweep: the gathered entries placed in fixed point.
//   Given:    first, count  the gathered entries first..count-1 (rising_*)
//             n             entries already listed in floating_entry
//             the latitude terms (globals)
//   Returned: VisibleList   (global) entries first..count-1: altitude and
//                           azimuth in centidegrees, and the object code
//             floating_entry (global) those of them that need the
//                           floating-point formulas, after the n already listed
//             (value)       how many are listed then
int place_in_fixed_point(int first, int count, int n);
#if VORQ_WIDE_VECTORS
// The same two sweeps over the whole catalogue (first 0, n 0), eight entries
// at a time, the last few one by one; called only where the processor has AVX2.
//   Given and Returned: as gather_rising and place_in_fixed_point
int gather_rising_wide(uint16_t v, int16_t lowest_declination, int16_t highest_declination);
int place_in_fixed_point_wide(int count);
#endif
