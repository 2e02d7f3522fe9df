#include "sky/sky_pass.h"

#include <erfa.h>

#include <cmath>

#include "astro/calendar.h"
#include "astro/sidereal.h"
#include "sky/catalogue.h"
#include "sky/float_formulas.h"
#include "sky/planets.h"
#include "sky/transform.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"

bool precise_sky = false;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double centidegrees_per_radian = 18000.0 / pi;
// Terrestrial Time runs ahead of universal time by about 69 s in these years.
constexpr double tt_minus_ut_days = 69.2 / 86400.0;

// ---- the catalogue of date ----
// The places of date are those of the nearest epoch of a grid epoch_span_days
// apart, counted from J2000, so that a picture depends on its instant alone
// and a held Page Up of one day a step brings the catalogue to a new date
// only every epoch_span_days steps. Within half a span of its epoch the pole
// moves by under 3 arcseconds; since the sidereal time takes the same epoch's
// equation of the origins, the hour angles and declinations follow the pole
// alone, and the sky drawn stays within 0.001 degrees of the instant's own,
// a tenth of a centidegree.
constexpr double epoch_span_days = 64.0;
constexpr double j2000_day = 2451545.0;  // days, UT: the grid's first epoch

CatalogueTable catalogue_j2000;                // the catalogue as loaded, kept while the catalogue holds places of date
float j2000_direction[catalogue_capacity][3];  // unit vectors of catalogue_j2000's places
bool catalogue_of_date = false;                // whether Catalogue holds places of date
double catalogue_epoch = 0.0;    // days, UT: the epoch the catalogue's places are of, while catalogue_of_date
double epoch_rotation[3][3];     // J2000 to the true equator and equinox of that epoch
double epoch_cio_locator = 0.0;  // radians, ERFA's s of that epoch

// The Greenwich apparent sidereal time of julian_day, centidegrees to the
// nearest, 0..35999: eraGst06a's Earth rotation angle less the equation of
// the origins, whose precession and nutation are the catalogue's epoch's.
void precise_sidereal_time() {
  const double gast = eraAnp(eraEra00(julian_day, 0.0) - eraEors(epoch_rotation, epoch_cio_locator));
  local_sidereal_time = static_cast<int16_t>(std::lround(gast * centidegrees_per_radian) % full_turn);
}

// The centidegree nearest to an angle of -36000..36000 centidegrees, ties
// upwards, by truncating a sum that is never negative.
int32_t nearest_centidegree(float centidegrees) {
  return static_cast<int32_t>(static_cast<double>(centidegrees) + full_turn + 0.5) - full_turn;
}

// Keeps the catalogue as loaded and the unit vectors of its places.
void keep_j2000_catalogue() {
  catalogue_j2000 = Catalogue;
  for (int i = 0; i < catalogue_count; ++i) {
    double p[3];
    eraS2c(catalogue_j2000.right_ascension[i] / centidegrees_per_radian,
           catalogue_j2000.declination[i] / centidegrees_per_radian, p);
    for (int k = 0; k < 3; ++k) j2000_direction[i][k] = static_cast<float>(p[k]);
  }
}

// Entry i of the catalogue at its place of the epoch, rounded as the catalogue's are.
void rotate_entry(int i) {
  const float* p = j2000_direction[i];
  float q[3];
  for (int k = 0; k < 3; ++k)
    q[k] = static_cast<float>(epoch_rotation[k][0] * p[0] + epoch_rotation[k][1] * p[1] + epoch_rotation[k][2] * p[2]);
  const float z = q[2] > 1.0f ? 1.0f : q[2] < -1.0f ? -1.0f : q[2];
  const float dec = std::asin(z) * static_cast<float>(centidegrees_per_radian);
  const float ra = std::atan2(q[1], q[0]) * static_cast<float>(centidegrees_per_radian);
  Catalogue.declination[i] = static_cast<int16_t>(nearest_centidegree(dec));
  Catalogue.right_ascension[i] = static_cast<uint16_t>((nearest_centidegree(ra) + full_turn) % full_turn);
}

// The catalogue's places moved to the true equator and equinox of the epoch
// nearest julian_day, when that epoch is not the one they are of.
void bring_catalogue_to_date() {
  const double epoch = j2000_day + epoch_span_days * std::round((julian_day - j2000_day) / epoch_span_days);
  if (catalogue_of_date && epoch == catalogue_epoch) return;
  if (!catalogue_of_date) keep_j2000_catalogue();
  catalogue_of_date = true;
  catalogue_epoch = epoch;
  const double tt = epoch + tt_minus_ut_days;
  eraPnm06a(tt, 0.0, epoch_rotation);
  double x = 0.0, y = 0.0;
  eraBpn2xy(epoch_rotation, &x, &y);
  epoch_cio_locator = eraS06(tt, 0.0, x, y);
  set_frame_of_date(epoch_rotation);
  for (int i = 0; i < catalogue_count; ++i) rotate_entry(i);
}

}  // namespace

void put_back_catalogue_as_loaded() {
  if (!catalogue_of_date) return;
  Catalogue = catalogue_j2000;
  catalogue_of_date = false;
  const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  set_frame_of_date(identity);
}

void catalogue_j2000_place(int entry, double* right_ascension, double* declination) {
  const CatalogueTable& loaded = catalogue_of_date ? catalogue_j2000 : Catalogue;
  *right_ascension = loaded.right_ascension[entry] / 100.0;
  *declination = loaded.declination[entry] / 100.0;
}

void compute_sky(int16_t lowest_declination, int16_t highest_declination) {
  if (precise_sky) {
    bring_catalogue_to_date();
    precise_sidereal_time();
  } else {
    compute_sidereal_time();
  }
  jd_to_calendar(julian_day);
  uint16_t v = local_sidereal_angle(static_cast<uint16_t>(local_sidereal_time), longitude);
  local_sidereal_time = static_cast<int16_t>(v);
  set_latitude_terms(latitude);
  fill_visible_list(v, lowest_declination, highest_declination);
  if (planets_on) compute_planets(v);
}

int entry_place(int entry, int16_t* altitude, uint16_t* azimuth) {
  const int16_t dec = Catalogue.declination[entry];
  if (dec < dec_min || dec > dec_max) return 0;
  const int16_t hour = hour_angle(static_cast<uint16_t>(local_sidereal_time), Catalogue.right_ascension[entry]);
  return horizontal_position(dec, hour, altitude, azimuth) ? 1 : 0;
}
