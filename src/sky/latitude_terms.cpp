/*
 * Turns a latitude into its sine and cosine, kept as singles and as scaled 16-bit integers;
 * set_latitude_terms replaces all four together.
 */
#include "sky/latitude_terms.h"

#include <cmath>

#include "shared/numbers.h"
#include "sky/trig.h"

// The starting values are those of latitude 0.
float sin_latitude_f = 0.0f;
float cos_latitude_f = 1.0f;
int16_t sin_latitude_x = 0;
int16_t cos_latitude_x = trig_unit;

namespace {

constexpr float unit_scale = 32514.0f;
constexpr float half = 0.5f;

// sin or cos of the latitude in trig_units, rounded half away from zero.
int16_t unit_value(float x) {
  // The half takes the sign of x because truncation drops toward zero: -0.7 gives -22759.8, then
  // -22760.3, stored as -22760.
  return truncate_to_int16(static_cast<double>(x) * static_cast<double>(unit_scale) +
                           static_cast<double>(sign_of(x)) * static_cast<double>(half));
}

}  // namespace

float sign_of(float x) {
  if (x > 0.0f) return 1.0f;
  if (x < 0.0f) return -1.0f;
  return 0.0f;
}

void set_latitude_terms(int16_t place_latitude) {
  double phi = place_latitude / static_cast<double>(radians_to_centidegrees);
  sin_latitude_f = static_cast<float>(std::sin(phi));
  cos_latitude_f = static_cast<float>(std::cos(phi));
  sin_latitude_x = unit_value(sin_latitude_f);
  cos_latitude_x = unit_value(cos_latitude_f);
}
