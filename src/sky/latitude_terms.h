// The place's latitude as one pass of the transform takes it: its sine and
// cosine in single precision for the floating-point formulas and in
// trig_units for the fixed-point ones.
#pragma once
#include <cstdint>

constexpr float radians_to_centidegrees = 5729.578125f;  // 18000 / pi as a single

// ---- latitude terms of the last pass ----
extern float sin_latitude_f;    // sine of latitude, single precision, -1..1
extern float cos_latitude_f;    // cosine of latitude, single precision, 0..1
extern int16_t sin_latitude_x;  // the same sine in trig_units, -32514..32514
extern int16_t cos_latitude_x;  // the same cosine in trig_units, 0..32514

// The latitude terms of a pass.
//   Given:    place_latitude  centidegrees, north positive, -9000..9000
//   Returned: sin_latitude_f, cos_latitude_f  (globals) sin and cos of it in
//             double precision, stored as singles
//             sin_latitude_x, cos_latitude_x  (globals) the singles times
//             32514, rounded half away from zero
void set_latitude_terms(int16_t place_latitude);

// The sign of x: 1.0, -1.0, or 0.0 for either zero (and a NaN).
float sign_of(float x);
