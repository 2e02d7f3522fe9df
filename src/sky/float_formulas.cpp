#include "sky/float_formulas.h"

#include <cmath>
#include <cstring>

#include "sky/trig.h"
#include "state/numbers.h"

int16_t sin_latitude_x = 0;
int16_t cos_latitude_x = trig_unit;

namespace {

// ---- single-precision latitude terms of the last pass ----
float sin_latitude_f = 0.0f;  // sine of latitude, -1..1
float cos_latitude_f = 1.0f;  // cosine of latitude, 0..1

constexpr float unit_scale = 32514.0f;
constexpr float half = 0.5f;

// sin or cos of the latitude in trig_units, rounded half away from zero.
int16_t unit_value(float x) {
  return truncate_to_int16(static_cast<double>(x) * static_cast<double>(unit_scale) +
                           static_cast<double>(sign_of(x)) * static_cast<double>(half));
}

constexpr float radians_to_centidegrees = 5729.578125f;   // 18000 / pi as a single
constexpr float centidegrees_to_radians = 1.7453299e-4f;  // pi / 18000 as a single
// 2 K^2 with K = 18000 / pi, the centidegrees of a radian: the scale of cos H
// as 1 - H^2 / 2 in centidegrees, as a single and as an integer (65656127.4).
constexpr float two_k_squared_f = 65656128.0f;
constexpr int32_t two_k_squared = 65656127;
constexpr double atan2_offset = 1e-11;  // keeps atan2 away from (0, 0), where it has no direction

constexpr uint32_t float_exponent_mask = 0xFF;
constexpr uint32_t exponent_of_one = 127;

// An angle in radians, stored as a single; the functions below take it as a double.
float to_radians(int16_t centidegrees) {
  return static_cast<float>(centidegrees * static_cast<double>(centidegrees_to_radians));
}

double sin_d(float radians) { return std::sin(static_cast<double>(radians)); }
double cos_d(float radians) { return std::cos(static_cast<double>(radians)); }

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

// Reads the single's biased exponent straight from its bits.
void clamp_unit(float& x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if (((bits >> 23) & float_exponent_mask) >= exponent_of_one) x = std::copysign(1.0f, x);
}

int16_t zenith_altitude(int16_t declination, int16_t hour) {
  float dec_r = to_radians(declination);
  return zenith_altitude_from(sin_d(dec_r), cos_d(dec_r), hour);
}

uint16_t float_azimuth(int16_t declination, int16_t hour) {
  float dec_r = to_radians(declination);
  float hour_r = to_radians(hour);
  return float_azimuth_from(sin_d(dec_r), cos_d(dec_r), sin_d(hour_r), cos_d(hour_r));
}

int16_t zenith_altitude_from(double sin_dec, double cos_dec, int16_t hour) {
  int32_t u = two_k_squared - int32_t{hour} * hour;
  float x =
      static_cast<float>(((u * static_cast<double>(cos_latitude_f)) / static_cast<double>(two_k_squared_f)) * cos_dec +
                         static_cast<double>(sin_latitude_f) * sin_dec);
  clamp_unit(x);
  return truncate_to_int16(std::asin(static_cast<double>(x)) * static_cast<double>(radians_to_centidegrees));
}

uint16_t float_azimuth_from(double sin_dec, double cos_dec, double sin_hour, double cos_hour) {
  float cos_dec_f = static_cast<float>(cos_dec);
  double x = static_cast<double>(cos_latitude_f) * sin_dec -
             (static_cast<double>(sin_latitude_f) * cos_dec_f) * cos_hour + atan2_offset;
  double y = -static_cast<double>(cos_dec_f) * sin_hour;
  float angle = static_cast<float>(std::atan2(y, x));
  int32_t a = truncate_to_int32(static_cast<double>(angle) * static_cast<double>(radians_to_centidegrees));
  if (a < 0) a += full_turn;
  return static_cast<uint16_t>(a);
}

namespace {

// Floating-point sines and cosines of whole centidegrees. Each entry is
// filled the first time a pass needs it; the floating-point formulas read
// them instead of calling the C library for every entry near the zenith or
// the meridian, and a run that needs few pays for few.
constexpr int angle_table_entries = 18001;
double angle_sine[angle_table_entries];     // sine of k centidegrees (k = 0..18000) as a single's radians, 0..1
double angle_cosine[angle_table_entries];   // cosine of k centidegrees likewise, -1..1
uint8_t angle_filled[angle_table_entries];  // 1 once entry k holds its two values, else 0

void fill_angle_entry(int32_t k) {
  float r = to_radians(static_cast<int16_t>(k));
  angle_sine[k] = sin_d(r);
  angle_cosine[k] = cos_d(r);
  angle_filled[k] = 1;
}

}  // namespace

// The radians of -k centidegrees are exactly those of k negated, and the C
// library's sine is odd and its cosine even, so one half of the turn serves both.
double angle_sine_of(int16_t a) {
  int32_t m = a < 0 ? -int32_t{a} : a;
  if (m >= angle_table_entries) return sin_d(to_radians(a));
  if (!angle_filled[m]) fill_angle_entry(m);
  return a < 0 ? -angle_sine[m] : angle_sine[m];
}

double angle_cosine_of(int16_t a) {
  int32_t m = a < 0 ? -int32_t{a} : a;
  if (m >= angle_table_entries) return cos_d(to_radians(a));
  if (!angle_filled[m]) fill_angle_entry(m);
  return angle_cosine[m];
}
