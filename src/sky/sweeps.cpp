#include "sky/sweeps.h"

#include "sky/catalogue.h"
#include "sky/transform.h"
#include "sky/trig.h"
#include "sky/visible_list.h"
#include "state/numbers.h"

int16_t rising_entry[rising_capacity];
int16_t rising_hour[rising_capacity];
int16_t rising_sine[rising_capacity];
int16_t rising_t[rising_capacity];
int16_t rising_sin_dec[rising_capacity];
int16_t floating_entry[visible_capacity + 1];

int gather_rising(int first, uint16_t v, int16_t lowest_declination, int16_t highest_declination, int n) {
  for (int i = first; i < catalogue_count; ++i) {
    int16_t declination = Catalogue.declination[i];
    int16_t hour = hour_angle(v, Catalogue.right_ascension[i]);
    int16_t sin_dec = isin(declination);
    int16_t t = fx_product(int32_t{icos(hour)} * icos(declination));
    int16_t s = altitude_sine(sin_dec, t);
    rising_entry[n] = static_cast<int16_t>(i);
    rising_hour[n] = hour;
    rising_sine[n] = s;
    rising_t[n] = t;
    rising_sin_dec[n] = sin_dec;
    n += (s >= horizon_cut) & (declination >= lowest_declination) & (declination <= highest_declination);
  }
  return n;
}

namespace {

// The quotient of the 32-bit integer division, truncated toward zero: a double
// holds both operands exactly and its rounded quotient never crosses an
// integer, since a fraction of a 16-bit divisor is at least 2^-15.
int32_t exact_quotient(int32_t dividend, int16_t divisor) {
  return static_cast<int32_t>(static_cast<double>(dividend) / static_cast<double>(divisor));
}

}  // namespace

int place_in_fixed_point(int first, int count, int n) {
  for (int j = first; j < count; ++j) {
    int16_t h = iasin(rising_sine[j]);
    int16_t cos_altitude = icos(h);
    // A zero cosine only comes from a damaged sine table; the entry is placed again below.
    int16_t divisor = cos_altitude == 0 ? int16_t{1} : cos_altitude;
    int32_t difference = int32_t{cos_latitude_x} * rising_sin_dec[j] - int32_t{rising_t[j]} * sin_latitude_x;
    int16_t a = iacos(nudge_from_zero(static_cast<int16_t>(exact_quotient(difference, divisor))));
    int16_t hour = rising_hour[j];
    VisibleList.altitude[j] = h;
    VisibleList.azimuth[j] = static_cast<uint16_t>(hour > 0 ? full_turn - a : a);
    VisibleList.object_code[j] = Catalogue.object_code[rising_entry[j]];
    floating_entry[n] = static_cast<int16_t>(j);
    n += (h > zenith_cut) | (cos_altitude == 0) | (a < meridian_low) | (a > meridian_high);
  }
  return n;
}
