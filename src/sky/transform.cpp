#include "sky/transform.h"

#include "sky/float_formulas.h"
#include "sky/trig.h"
#include "state/numbers.h"

namespace {

// The azimuth from the fixed-point cosine q: near north or south it is taken
// from the floating-point formula, elsewhere mirrored to the west for H > 0.
uint16_t fixed_azimuth(int16_t q, int16_t declination, int16_t hour) {
  int16_t a = iacos(q);
  if (a < meridian_low || a > meridian_high) return float_azimuth(declination, hour);
  if (hour > 0) return static_cast<uint16_t>(full_turn - a);
  return static_cast<uint16_t>(a);
}

}  // namespace

uint16_t local_sidereal_angle(uint16_t greenwich, int16_t west_longitude) {
  int32_t v = static_cast<int32_t>(greenwich) - west_longitude;
  if (v > full_turn) {
    v -= full_turn;
  } else if (v < 0) {
    v += full_turn;
  }
  return static_cast<uint16_t>(v);
}

int16_t azimuth_cosine(int16_t sin_dec, int16_t t, int16_t cos_altitude) {
  int32_t difference = int32_t{cos_latitude_x} * sin_dec - int32_t{t} * sin_latitude_x;
  return static_cast<int16_t>(difference / cos_altitude);
}

int horizontal_position(int16_t declination, int16_t hour, int16_t* altitude, uint16_t* azimuth) {
  int16_t cos_hour = icos(hour);
  int16_t cos_dec = icos(declination);
  int16_t sin_dec = isin(declination);
  int16_t t = fx_product(int32_t{cos_hour} * cos_dec);
  int16_t s = altitude_sine(sin_dec, t);
  if (s < horizon_cut) return 0;
  int16_t h = iasin(s);
  if (h > zenith_cut) {
    *altitude = zenith_altitude(declination, hour);
    *azimuth = float_azimuth(declination, hour);
    return 1;
  }
  *altitude = h;
  int16_t cos_altitude = icos(h);
  // A zero cosine only comes from a damaged sine table; it must not reach the division.
  if (cos_altitude == 0) {
    *azimuth = float_azimuth(declination, hour);
    return 1;
  }
  *azimuth = fixed_azimuth(nudge_from_zero(azimuth_cosine(sin_dec, t, cos_altitude)), declination, hour);
  return 1;
}
