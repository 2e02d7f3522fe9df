// The transform of one catalogue entry into horizontal coordinates for the
// current instant and place, in fixed point, with the floating-point formulas
// where fixed point is too coarse. The formulas are those of float_formulas.h,
// in trig_units (1.0 = 32514) and centidegrees:
//   s = sin h = sin delta sin phi + cos phi t,   t = cos H cos delta
//   cos A cos h = cos phi sin delta - t sin phi
// and the azimuth is mirrored to the west while H > 0.
#pragma once
#include <cstdint>

#include "sky/float_formulas.h"
#include "sky/trig.h"
#include "state/numbers.h"

constexpr int16_t horizon_cut = 2100;     // sine of about 3.70 degrees
constexpr int16_t zenith_cut = 8700;      // above 87 degrees the fixed point is too coarse
constexpr int16_t meridian_low = 1500;    // within 15 degrees of north ...
constexpr int16_t meridian_high = 16500;  // ... or of south
constexpr int16_t azimuth_nudge = 2;      // trig_units by which cos A is moved away from zero

// The steps of one pass, each for checking on its own; horizontal_position is
// the whole transform of one entry, which compute_sky does in batches.

// The local sidereal time.
//   Given:    greenwich       centidegrees, 0..35975 (as compute_sidereal_time leaves it)
//             west_longitude  centidegrees, west positive, -18000..18000
//   Returned:                 centidegrees, 0..36000: brought into the turn by one
//                             correction, 36000 itself left as it is
uint16_t local_sidereal_angle(uint16_t greenwich, int16_t west_longitude);

// cos A, the cosine of the azimuth, before the nudge.
//   Given:    sin_dec       trig_units, sin delta
//             t             trig_units, cos H cos delta
//             cos_altitude  trig_units, cos h, not 0
//             the latitude terms of the pass (globals)
//   Returned:               trig_units: (cos phi sin delta - t sin phi) / cos h,
//                           the 32-bit quotient truncated toward zero, then to 16 bits
int16_t azimuth_cosine(int16_t sin_dec, int16_t t, int16_t cos_altitude);

// The horizontal place of one entry.
//   Given:    declination  centidegrees, -9000..9000
//             hour_angle   centidegrees, west positive, -18000..18000
//             the latitude terms of the pass (globals)
//   Returned: 1 when sin h is at least horizon_cut (about 3.7 degrees up), with
//             altitude     centidegrees, about 370..9000
//             azimuth      centidegrees from north through east, 0..35999
//             else 0, and neither is written.
// Above zenith_cut both come from the floating-point formulas, and the
// azimuth alone within 15 degrees of north or south.
int horizontal_position(int16_t declination, int16_t hour_angle, int16_t* altitude, uint16_t* azimuth);

// The three steps below are defined here so that the sweeps over the
// catalogue inline them, as they do the table lookups.

// The hour angle H = v - right_ascension (centidegrees, both 0..36000), brought
// into -18000..18000, west positive.
inline int16_t hour_angle(uint16_t v, uint16_t right_ascension) {
  return static_cast<int16_t>(wrap_half_turn(static_cast<int32_t>(v) - static_cast<int32_t>(right_ascension)));
}

// s = sin h in trig_units from sin delta and t = cos H cos delta (trig_units)
// and the latitude terms, with fx_product's rounding.
inline int16_t altitude_sine(int16_t sin_dec, int16_t t) {
  int32_t sum = int32_t{sin_dec} * sin_latitude_x + int32_t{cos_latitude_x} * t;
  return fx_product(sum);
}

// Moves q (trig_units) azimuth_nudge away from zero; zero moves up.
inline int16_t nudge_from_zero(int16_t q) {
  return static_cast<int16_t>(q < 0 ? q - azimuth_nudge : q + azimuth_nudge);
}
