#include "sky/sky_pass.h"

#include <erfa.h>

#include <cmath>

#include "astro/calendar.h"
#include "astro/sidereal.h"
#include "shared/sky_state.h"
#include "sky/catalogue.h"
#include "sky/float_formulas.h"
#include "sky/planets.h"
#include "sky/transform.h"
#include "sky/visible_list.h"

uint8_t precise_sky = 0;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double centidegrees_per_radian = 18000.0 / pi;
// Terrestrial Time runs ahead of universal time by about 69 s in these years.
constexpr double tt_minus_ut_days = 69.2 / 86400.0;

// ---- the catalogue of date ----
CatalogueTable catalogue_j2000;  // the catalogue as loaded, kept while the catalogue holds places of date
double catalogue_day = 0.0;      // days, UT: the midnight the catalogue's places are of; 0 while J2000
double day_rotation[3][3];       // J2000 to the true equator and equinox of that day's noon
double day_cio_locator = 0.0;    // radians, ERFA's s of that noon

// The Greenwich apparent sidereal time of julian_day, centidegrees to the
// nearest, 0..35999: eraGst06a's Earth rotation angle less the equation of
// the origins, whose precession and nutation are the day's (they move it by
// about 0.01 s of time within a day).
void precise_sidereal_time() {
  const double gast = eraAnp(eraEra00(julian_day, 0.0) - eraEors(day_rotation, day_cio_locator));
  local_sidereal_time = static_cast<int16_t>(std::lround(gast * centidegrees_per_radian) % full_turn);
}

// The catalogue's places moved to the true equator and equinox of the day of
// julian_day, once for each day.
void bring_catalogue_to_date() {
  const double day = std::floor(julian_day - 0.5) + 0.5;
  if (day == catalogue_day) return;
  if (catalogue_day == 0.0) catalogue_j2000 = Catalogue;
  catalogue_day = day;
  const double noon = day + 0.5 + tt_minus_ut_days;
  eraPnm06a(noon, 0.0, day_rotation);
  double x = 0.0, y = 0.0;
  eraBpn2xy(day_rotation, &x, &y);
  day_cio_locator = eraS06(noon, 0.0, x, y);
  set_frame_of_date(day_rotation);
  for (int i = 0; i < catalogue_count; ++i) {
    double p[3], q[3];
    eraS2c(catalogue_j2000.right_ascension[i] / centidegrees_per_radian,
           catalogue_j2000.declination[i] / centidegrees_per_radian, p);
    eraRxp(day_rotation, p, q);
    catalogue_place(q, &Catalogue.declination[i], &Catalogue.right_ascension[i]);
  }
}

}  // namespace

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
