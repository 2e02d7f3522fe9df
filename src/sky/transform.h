// The transform of the catalogue into horizontal coordinates for the current
// instant and place: the list of everything above the horizon cut.
#pragma once
#include <cstdint>

// The eight-lane forms of the first two sweeps need an x86-64 compiler that can
// target AVX2 for single functions; elsewhere compute_sky has only the scalar ones.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define VORQ_WIDE_VECTORS 1
#else
#define VORQ_WIDE_VECTORS 0
#endif

constexpr int visible_capacity = 4200;

// The kept entries as three parallel arrays, in catalogue order.
struct VisibleTable {
  int16_t altitude[visible_capacity];     // centidegrees, about 370..9000
  uint16_t azimuth[visible_capacity];     // centidegrees from north through east, 0..35999
  uint8_t object_code[visible_capacity];  // copied from the catalogue
};

// ---- visible list ----
extern VisibleTable VisibleList;
extern int16_t vis_count;  // valid entries, 0..4200

// ---- how a pass is computed ----
extern bool use_wide_vectors;  // AVX2 for the first two sweeps; set by choose_wide_vectors, same results either way

// ---- latitude terms of the last pass ----
extern float sin_latitude_f;    // sine of latitude, single precision, -1..1
extern float cos_latitude_f;    // cosine of latitude, single precision, 0..1
extern int16_t sin_latitude_x;  // the same sine in trig_units, -32514..32514
extern int16_t cos_latitude_x;  // the same cosine in trig_units, 0..32514

// Rebuilds VisibleList for julian_day, latitude and longitude from the
// entries whose declination lies in lowest_declination..highest_declination
// (centidegrees); brings
// local_sidereal_time, UtDate and LocalDate up to date first.
void compute_sky(int16_t lowest_declination, int16_t highest_declination);
// Sets use_wide_vectors when the processor has AVX2.
void choose_wide_vectors();
// Makes x exactly +1.0 or -1.0 when its magnitude is 1.0 or more (infinities, NaNs included).
void clamp_unit(float& x);
// 1.0, -1.0 or 0.0 by the sign of x.
float sign_of(float x);

// The steps of one pass, each for checking on its own; horizontal_position is
// the whole transform of one entry, which compute_sky does in batches.
// Local sidereal time (centidegrees, 0..36000) from the Greenwich one (read as
// unsigned) and the longitude (west positive); 36000 itself is not wrapped.
uint16_t local_sidereal_angle(uint16_t greenwich, int16_t west_longitude);
// Hour angle (centidegrees, -18000..18000, west positive) of a right ascension
// at local sidereal time v.
int16_t hour_angle(uint16_t v, uint16_t right_ascension);
// Sets the four latitude terms from latitude (centidegrees).
void set_latitude_terms(int16_t place_latitude);
// Sine of the altitude in trig_units from sin(declination) and t = cos H cos(declination).
int16_t altitude_sine(int16_t sin_dec, int16_t t);
// Cosine of the azimuth in trig_units before the nudge, divided by the cosine of the altitude.
int16_t azimuth_cosine(int16_t sin_dec, int16_t t, int16_t cos_altitude);
// Moves q two units away from zero (zero moves up).
int16_t nudge_from_zero(int16_t q);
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
// Altitude and azimuth of one entry; 1 if it stands above the horizon cut, else 0.
int horizontal_position(int16_t declination, int16_t hour_angle, int16_t* altitude, uint16_t* azimuth);
