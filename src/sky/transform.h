// The transform of one catalogue entry into horizontal coordinates for the
// current instant and place, in fixed point, with the floating-point formulas
// where fixed point is too coarse.
#pragma once
#include <cstdint>

#include "shared/numbers.h"
#include "sky/latitude_terms.h"
#include "sky/trig.h"

constexpr int16_t horizon_cut = 2100;     // sine of about 3.70 degrees
constexpr int16_t zenith_cut = 8700;      // above 87 degrees the fixed point is too coarse
constexpr int16_t meridian_low = 1500;    // within 15 degrees of north ...
constexpr int16_t meridian_high = 16500;  // ... or of south
constexpr int16_t azimuth_nudge = 2;

// The steps of one pass, each for checking on its own; horizontal_position is
// the whole transform of one entry, which compute_sky does in batches.
// Local sidereal time (centidegrees, 0..36000) from the Greenwich one (read as
// unsigned) and the longitude (west positive); 36000 itself is not wrapped.
uint16_t local_sidereal_angle(uint16_t greenwich, int16_t west_longitude);
// Cosine of the azimuth in trig_units before the nudge, divided by the cosine of the altitude.
int16_t azimuth_cosine(int16_t sin_dec, int16_t t, int16_t cos_altitude);
// Altitude and azimuth of one entry; 1 if it stands above the horizon cut, else 0.
int horizontal_position(int16_t declination, int16_t hour_angle, int16_t* altitude, uint16_t* azimuth);

// The three steps below are defined here so that the sweeps over the
// catalogue inline them, as they do the table lookups.

// Hour angle (centidegrees, -18000..18000, west positive) of a right ascension
// at local sidereal time v.
inline int16_t hour_angle(uint16_t v, uint16_t right_ascension) {
  return static_cast<int16_t>(wrap_half_turn(static_cast<int32_t>(v) - static_cast<int32_t>(right_ascension)));
}

// Sine of the altitude in trig_units from sin(declination) and t = cos H cos(declination).
inline int16_t altitude_sine(int16_t sin_dec, int16_t t) {
  int32_t sum = int32_t{sin_dec} * sin_latitude_x + int32_t{cos_latitude_x} * t;
  return fx_product(sum);
}

// Moves q two units away from zero (zero moves up).
inline int16_t nudge_from_zero(int16_t q) {
  return static_cast<int16_t>(q < 0 ? q - azimuth_nudge : q + azimuth_nudge);
}
