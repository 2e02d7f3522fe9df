// The latitude terms of a pass, and the floating-point formulas of the
// transform, for the entries that fixed point places too coarsely: the altitude near the zenith, the azimuth near
// the zenith and the meridian. They are the usual ones of the spherical
// triangle pole-zenith-star (Meeus, Astronomical Algorithms, chapter 12, who
// counts the azimuth from the south):
//   sin h = sin phi sin delta + cos phi cos delta cos H
//   tan A = -cos delta sin H / (cos phi sin delta - sin phi cos delta cos H)
// with phi the latitude, delta the declination, H the hour angle (west
// positive) and A the azimuth from north through east. Every angle given is
// in centidegrees; the latitude comes from the single-precision latitude
// terms of the pass. Angles become radians as singles (pi / 18000 as a
// single), and every result is truncated toward zero to whole centidegrees.
#pragma once
#include <cstdint>

// ---- fixed-point latitude terms of the last pass ----
// The single-precision sine and cosine they are rounded from stay in
// float_formulas.cpp, whose formulas alone read them.
extern int16_t sin_latitude_x;  // sine of latitude in trig_units, -32514..32514
extern int16_t cos_latitude_x;  // cosine of latitude in trig_units, 0..32514

// The latitude terms of a pass.
//   Given:    place_latitude  centidegrees, north positive, -9000..9000
//   Returned: the sine and cosine of it in double precision, stored as
//             singles for the formulas below, and
//             sin_latitude_x, cos_latitude_x  (globals) the singles times
//             32514, rounded half away from zero
void set_latitude_terms(int16_t place_latitude);

// The sign of x: 1.0, -1.0, or 0.0 for either zero (and a NaN).
float sign_of(float x);

// Makes x exactly +1.0 or -1.0 when its magnitude is 1.0 or more
// (infinities and NaNs included), so that an arcsine can take it.
void clamp_unit(float& x);

// The altitude of an entry near the zenith.
//   Given:    declination  -9000..9000;  hour_angle  -18000..18000
//   Returned:              altitude, -9000..9000
// cos H is taken as 1 - H^2 / 2 (H in radians), the start of its series, as
// (2 K^2 - H^2) / 2 K^2 with H in centidegrees and K = 18000 / pi: close for
// the small hour angles of the entries near the zenith away from the poles.
int16_t zenith_altitude(int16_t declination, int16_t hour_angle);

// The azimuth of an entry near the zenith or the meridian.
//   Given:    declination  -9000..9000;  hour_angle  -18000..18000
//   Returned:              azimuth from north through east, 0..35999
uint16_t float_azimuth(int16_t declination, int16_t hour_angle);

// The same two, given the sine and cosine of the declination (and of the hour
// angle) as angle_sine_of and angle_cosine_of give them.
int16_t zenith_altitude_from(double sin_dec, double cos_dec, int16_t hour_angle);
uint16_t float_azimuth_from(double sin_dec, double cos_dec, double sin_hour, double cos_hour);

// The sine and cosine of a (centidegrees) in double precision of its radians
// as a single: the same values the formulas above compute, read from a table
// filled on first use within a half turn, from the C library beyond.
double angle_sine_of(int16_t a);
double angle_cosine_of(int16_t a);
