#include "sky/planets.h"

#include <cmath>

#include "sky/catalogue.h"
#include "sky/transform.h"
#include "sky/trig.h"
#include "state/numbers.h"
#include "state/sky_state.h"

bool planets_on = false;
BodyTable Bodies;
int16_t moon_cos_elongation = 0;
int16_t moon_sun_right = 0;
int16_t moon_sun_up = 0;
const char* const body_names[body_count] = {"Sole", "Luna", "Mercurio", "Venere", "Marte", "Giove", "Saturno"};

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double centidegrees_per_radian = 18000.0 / pi;
// Terrestrial Time runs ahead of universal time by about 69 s in these years;
// over 1900..2100 the true difference moves the Moon by under 0.03 degrees.
constexpr double tt_minus_ut_days = 69.2 / 86400.0;
// The Earth's equatorial radius (6378.137 km, as in WGS 84) in au (149597870.7 km), for the Moon's parallax.
constexpr double earth_radius_au = 6378.137 / 149597870.7;

// The Almanac's magnitude formulas: V = V(1,0) + 5 log10(r delta) + a i + b i^2 + c i^3,
// r and delta the distances from the Sun and the Earth (au), i the phase angle in degrees.
struct MagnitudeLaw {
  double absolute, a, b, c;
};
constexpr MagnitudeLaw magnitude_laws[body_count - first_planet] = {
    {-0.42, 0.0380, -0.000273, 0.000002},    // Mercury
    {-4.40, 0.0009, 0.000239, -0.00000065},  // Venus
    {-1.52, 0.016, 0.0, 0.0},                // Mars
    {-9.40, 0.005, 0.0, 0.0},                // Jupiter
    {-8.88, 0.044, 0.0, 0.0},                // Saturn, its rings below
};
// Saturn's rings add -2.60 sin B + 1.25 sin^2 B, B the Earth's angle above the
// ring plane, whose pole lies at right ascension 40.589 and declination 83.537
// degrees (the IAU's J2000 pole of Saturn).
constexpr double ring_pole[3] = {0.085479, 0.073236, 0.993645};
constexpr int body_saturn = 6;

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const double a[3]) { return std::sqrt(dot(a, a)); }

int16_t to_trig_units(double x) { return static_cast<int16_t>(std::lround(x * trig_unit)); }

// The Moon from the observer's place rather than the Earth's centre: its
// parallax, up to a degree, taken in the frame that this sky turns by v.
void topocentric(double moon[3], uint16_t v) {
  double lst = v / centidegrees_per_radian;
  double phi = latitude / centidegrees_per_radian;
  moon[0] -= earth_radius_au * std::cos(phi) * std::cos(lst);
  moon[1] -= earth_radius_au * std::cos(phi) * std::sin(lst);
  moon[2] -= earth_radius_au * std::sin(phi);
}

// A J2000 direction in this sky's horizontal frame: north, east, up.
void horizontal_vector(const double p[3], uint16_t v, double out[3]) {
  double lst = v / centidegrees_per_radian;
  double phi = latitude / centidegrees_per_radian;
  double r = length(p);
  // Hour-angle frame: x towards the meridian's equator point, y to the west, z to the pole.
  double x = (p[0] * std::cos(lst) + p[1] * std::sin(lst)) / r;
  double y = (p[0] * std::sin(lst) - p[1] * std::cos(lst)) / r;
  double z = p[2] / r;
  out[0] = z * std::cos(phi) - x * std::sin(phi);
  out[1] = -y;
  out[2] = x * std::cos(phi) + z * std::sin(phi);
}

// Where the Sun lies as seen from the Moon's place on the screen: the Sun's
// direction along the sky, resolved into rising azimuth (rightwards) and rising altitude (upwards).
void find_sun_side(const double moon[3], const double sun[3], uint16_t v) {
  double m[3], s[3];
  horizontal_vector(moon, v, m);
  horizontal_vector(sun, v, s);
  double along = std::hypot(m[0], m[1]);
  moon_sun_right = 0;
  moon_sun_up = 0;
  if (along == 0.0) return;
  double east[3] = {-m[1] / along, m[0] / along, 0.0};
  double up[3] = {-m[2] * m[0] / along, -m[2] * m[1] / along, along};
  double right = dot(s, east), rise = dot(s, up);
  double size = std::hypot(right, rise);
  if (size == 0.0) return;
  moon_sun_right = to_trig_units(right / size);
  moon_sun_up = to_trig_units(rise / size);
}

void place_on_sky(int body, uint16_t v) {
  int16_t hour = hour_angle(v, Bodies.right_ascension[body]);
  Bodies.above[body] = static_cast<uint8_t>(
      horizontal_position(Bodies.declination[body], hour, &Bodies.altitude[body], &Bodies.azimuth[body]));
}

// ---- the bodies' frame ----
double frame_of_date[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // J2000 to the frame of the catalogue's places
bool of_date = false;                                            // whether frame_of_date is other than J2000

void rotate_to_frame(double p[3]) {
  const double x = p[0], y = p[1], z = p[2];
  for (int i = 0; i < 3; ++i) p[i] = frame_of_date[i][0] * x + frame_of_date[i][1] * y + frame_of_date[i][2] * z;
}

void hide_bodies() {
  for (int b = 0; b < body_count; ++b) Bodies.above[b] = 0;
  moon_cos_elongation = 0;
  moon_sun_right = 0;
  moon_sun_up = 0;
}

}  // namespace

void set_frame_of_date(const double rotation[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) frame_of_date[i][j] = rotation[i][j];
  of_date = true;
}

void catalogue_place(const double direction[3], int16_t* declination, uint16_t* right_ascension) {
  double r = length(direction);
  double dec = std::asin(direction[2] / r) * centidegrees_per_radian;
  double ra = std::atan2(direction[1], direction[0]) * centidegrees_per_radian;
  *declination = static_cast<int16_t>(std::lround(dec));
  long a = std::lround(ra) % full_turn;
  if (a < 0) a += full_turn;
  *right_ascension = static_cast<uint16_t>(a);
}

double planet_magnitude(int body, const double planet[3], const double sun[3]) {
  double helio[3] = {planet[0] - sun[0], planet[1] - sun[1], planet[2] - sun[2]};
  double r = length(helio), delta = length(planet);
  double i = std::acos(std::fmax(-1.0, std::fmin(1.0, dot(helio, planet) / (r * delta)))) * 180.0 / pi;
  const MagnitudeLaw& law = magnitude_laws[body - first_planet];
  double m = law.absolute + 5.0 * std::log10(r * delta) + i * (law.a + i * (law.b + i * law.c));
  if (body != body_saturn) return m;
  double sin_b = std::fabs(dot(planet, ring_pole)) / delta;
  return m - 2.60 * sin_b + 1.25 * sin_b * sin_b;
}

void compute_planets(uint16_t v) {
  double positions[body_count][3];
  if (!geocentric_positions(julian_day + tt_minus_ut_days, positions)) {
    hide_bodies();
    return;
  }
  if (of_date)
    for (double* p : positions) rotate_to_frame(p);
  const double* sun = positions[body_sun];
  double* moon = positions[body_moon];
  moon_cos_elongation = to_trig_units(dot(moon, sun) / (length(moon) * length(sun)));
  topocentric(moon, v);
  find_sun_side(moon, sun, v);
  for (int b = 0; b < body_count; ++b) {
    catalogue_place(positions[b], &Bodies.declination[b], &Bodies.right_ascension[b]);
    Bodies.star_code[b] = b >= first_planet ? magnitude_class(planet_magnitude(b, positions[b], sun)) : 0;
    place_on_sky(b, v);
  }
}
