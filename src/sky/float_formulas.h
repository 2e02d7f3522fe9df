// The floating-point formulas of the transform, for the entries that fixed
// point places too coarsely: the altitude near the zenith, the azimuth near
// the zenith and the meridian.
#pragma once
#include <cstdint>

// Makes x exactly +1.0 or -1.0 when its magnitude is 1.0 or more (infinities, NaNs included).
void clamp_unit(float& x);
// Altitude (centidegrees) in floating point, for objects near the zenith.
int16_t zenith_altitude(int16_t declination, int16_t hour_angle);
// Azimuth (centidegrees, 0..35999) in floating point, for objects near the zenith or meridian.
uint16_t float_azimuth(int16_t declination, int16_t hour_angle);
// The same two from the sines and cosines of the declination and the hour angle.
int16_t zenith_altitude_from(double sin_dec, double cos_dec, int16_t hour_angle);
uint16_t float_azimuth_from(double sin_dec, double cos_dec, double sin_hour, double cos_hour);
// Sine and cosine of a (centidegrees) as the floating-point formulas take them,
// from the tables within a half turn, from the C library beyond.
double angle_sine_of(int16_t a);
double angle_cosine_of(int16_t a);
