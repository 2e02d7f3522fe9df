#include "sky/transform.h"

#include <cmath>
#include <cstring>

#include "astro/calendar.h"
#include "astro/sidereal.h"
#include "shell/sky_state.h"
#include "sky/catalogue.h"
#include "sky/trig.h"

VisibleTable VisibleList;
int16_t vis_count = 0;

double angle_sine[angle_table_entries];
double angle_cosine[angle_table_entries];
bool angle_tables_filled = false;

float sin_latitude_f = 0.0f;
float cos_latitude_f = 1.0f;
int16_t sin_latitude_x = 0;
int16_t cos_latitude_x = trig_unit;

namespace {

constexpr float radians_to_centidegrees = 5729.578125f;  // 18000 / pi as a single
constexpr float centidegrees_to_radians = 1.7453299e-4f;  // pi / 18000 as a single
constexpr float unit_scale = 32514.0f;
constexpr float half = 0.5f;
constexpr float two_k_squared_f = 65656128.0f;  // 2 (18000 / pi)^2
constexpr int32_t two_k_squared = 65656127;     // the same as an integer
constexpr double atan2_offset = 1e-11;          // keeps atan2 away from (0, 0)

constexpr int32_t full_turn = 36000;
constexpr int32_t half_turn = 18000;
constexpr int16_t horizon_cut = 2100;      // sine of about 3.70 degrees
constexpr int16_t zenith_cut = 8700;       // above 87 degrees the fixed point is too coarse
constexpr int16_t meridian_low = 1500;     // within 15 degrees of north ...
constexpr int16_t meridian_high = 16500;   // ... or of south
constexpr int16_t azimuth_nudge = 2;

constexpr uint32_t float_exponent_mask = 0xFF;
constexpr uint32_t exponent_of_one = 127;

// An angle in radians, stored as a single; the functions below take it as a double.
float to_radians(int16_t centidegrees) {
  return static_cast<float>(centidegrees * static_cast<double>(centidegrees_to_radians));
}

double sin_d(float radians) { return std::sin(static_cast<double>(radians)); }
double cos_d(float radians) { return std::cos(static_cast<double>(radians)); }

// sin or cos of the latitude in trig_units, rounded half away from zero.
int16_t unit_value(float x) {
  return truncate_to_int16(static_cast<double>(x) * static_cast<double>(unit_scale) +
                           static_cast<double>(sign_of(x)) * static_cast<double>(half));
}

// The azimuth from the fixed-point cosine q: near north or south it is taken
// from the floating-point formula, elsewhere mirrored to the west for H > 0.
uint16_t fixed_azimuth(int16_t q, int16_t declination, int16_t hour) {
  int16_t a = iacos(q);
  if (a < meridian_low || a > meridian_high) return float_azimuth(declination, hour);
  if (hour > 0) return static_cast<uint16_t>(full_turn - a);
  return static_cast<uint16_t>(a);
}

// One pass works in three sweeps, each without a branch per entry that the
// predictor cannot learn: the entries above the horizon cut are gathered in
// catalogue order, all of them are placed in fixed point, and the few near the
// zenith or the meridian are placed again in floating point.

// ---- entries above the horizon cut in the current pass, in catalogue order ----
// One element more than the catalogue: every entry is written, then kept or overwritten.
int16_t rising_entry[catalogue_capacity + 1];    // catalogue index, 0..8249
int16_t rising_hour[catalogue_capacity + 1];     // hour angle, centidegrees, west positive
int16_t rising_sine[catalogue_capacity + 1];     // sine of the altitude, trig_units, 2100..32767
int16_t rising_t[catalogue_capacity + 1];        // cos H cos(declination), trig_units
int16_t rising_sin_dec[catalogue_capacity + 1];  // sine of the declination, trig_units

// ---- visible entries that take the floating-point formulas ----
int16_t floating_entry[visible_capacity + 1];  // index into VisibleList, 0..4199

// Gathers the entries in dec_min..dec_max above the horizon cut at local
// sidereal time v; returns how many.
int gather_rising(uint16_t v, int16_t dec_min, int16_t dec_max) {
  int n = 0;
  for (int i = 0; i < catalogue_count; ++i) {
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
    n += (s >= horizon_cut) & (declination >= dec_min) & (declination <= dec_max);
  }
  return n;
}

// The quotient of the 32-bit integer division, truncated toward zero: a double
// holds both operands exactly and its rounded quotient never crosses an
// integer, since a fraction of a 16-bit divisor is at least 2^-15.
int32_t exact_quotient(int32_t dividend, int16_t divisor) {
  return static_cast<int32_t>(static_cast<double>(dividend) / static_cast<double>(divisor));
}

// Fills the first count entries of VisibleList from the gathered ones in fixed
// point and lists those that need the floating-point formulas; returns how many.
int place_in_fixed_point(int count) {
  int n = 0;
  for (int j = 0; j < count; ++j) {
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

// Places the listed entries with the floating-point formulas: the altitude too
// above the zenith cut, the azimuth always.
void place_in_floating_point(int count) {
  for (int k = 0; k < count; ++k) {
    int j = floating_entry[k];
    int16_t declination = Catalogue.declination[rising_entry[j]];
    int16_t hour = rising_hour[j];
    double sin_dec = angle_sine_of(declination);
    double cos_dec = angle_cosine_of(declination);
    if (VisibleList.altitude[j] > zenith_cut) VisibleList.altitude[j] = zenith_altitude_from(sin_dec, cos_dec, hour);
    VisibleList.azimuth[j] = float_azimuth_from(sin_dec, cos_dec, angle_sine_of(hour), angle_cosine_of(hour));
  }
}

}  // namespace

// Reads the single's biased exponent straight from its bits.
void clamp_unit(float& x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if (((bits >> 23) & float_exponent_mask) >= exponent_of_one) x = std::copysign(1.0f, x);
}

float sign_of(float x) {
  if (x > 0.0f) return 1.0f;
  if (x < 0.0f) return -1.0f;
  return 0.0f;
}

uint16_t local_sidereal_angle(uint16_t greenwich, int16_t longitude) {
  int32_t v = static_cast<int32_t>(greenwich) - longitude;
  if (v > full_turn) {
    v -= full_turn;
  } else if (v < 0) {
    v += full_turn;
  }
  return static_cast<uint16_t>(v);
}

int16_t hour_angle(uint16_t v, uint16_t right_ascension) {
  int32_t d = static_cast<int32_t>(v) - static_cast<int32_t>(right_ascension);
  if (d > half_turn) {
    d -= full_turn;
  } else if (d < -half_turn) {
    d += full_turn;
  }
  return static_cast<int16_t>(d);
}

void set_latitude_terms(int16_t latitude) {
  double phi = latitude / static_cast<double>(radians_to_centidegrees);
  sin_latitude_f = static_cast<float>(std::sin(phi));
  cos_latitude_f = static_cast<float>(std::cos(phi));
  sin_latitude_x = unit_value(sin_latitude_f);
  cos_latitude_x = unit_value(cos_latitude_f);
}

int16_t altitude_sine(int16_t sin_dec, int16_t t) {
  int32_t sum = int32_t{sin_dec} * sin_latitude_x + int32_t{cos_latitude_x} * t;
  return fx_product(sum);
}

int16_t azimuth_cosine(int16_t sin_dec, int16_t t, int16_t cos_altitude) {
  int32_t difference = int32_t{cos_latitude_x} * sin_dec - int32_t{t} * sin_latitude_x;
  return static_cast<int16_t>(difference / cos_altitude);
}

int16_t nudge_from_zero(int16_t q) {
  return static_cast<int16_t>(q < 0 ? q - azimuth_nudge : q + azimuth_nudge);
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
  float x = static_cast<float>(
      ((u * static_cast<double>(cos_latitude_f)) / static_cast<double>(two_k_squared_f)) * cos_dec +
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

void fill_angle_tables() {
  for (int k = 0; k < angle_table_entries; ++k) {
    float r = to_radians(static_cast<int16_t>(k));
    angle_sine[k] = sin_d(r);
    angle_cosine[k] = cos_d(r);
  }
  angle_tables_filled = true;
}

// The radians of -k centidegrees are exactly those of k negated, and the C
// library's sine is odd and its cosine even, so one half of the turn serves both.
double angle_sine_of(int16_t a) {
  int32_t m = a < 0 ? -int32_t{a} : a;
  if (m >= angle_table_entries) return sin_d(to_radians(a));
  return a < 0 ? -angle_sine[m] : angle_sine[m];
}

double angle_cosine_of(int16_t a) {
  int32_t m = a < 0 ? -int32_t{a} : a;
  if (m >= angle_table_entries) return cos_d(to_radians(a));
  return angle_cosine[m];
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

void compute_sky(int16_t dec_min, int16_t dec_max) {
  compute_sidereal_time();
  jd_to_calendar(julian_day);
  uint16_t v = local_sidereal_angle(static_cast<uint16_t>(local_sidereal_time), longitude);
  local_sidereal_time = static_cast<int16_t>(v);
  set_latitude_terms(latitude);
  if (!angle_tables_filled) fill_angle_tables();
  int rising = gather_rising(v, dec_min, dec_max);
  vis_count = static_cast<int16_t>(rising < visible_capacity ? rising : visible_capacity);
  int floating = place_in_fixed_point(vis_count);
  place_in_floating_point(floating);
}
