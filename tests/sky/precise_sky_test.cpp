// The accurate sky (--precise): the sidereal time is ERFA's apparent one, and
// the catalogue stands at the places of the date.
//
// The star places of date were computed with Astropy 5.2.1 (Debian's
// python3-astropy): the ICRS place taken to its TETE frame (true equator and
// equinox of date) at the instant, UTC. That place holds the annual
// aberration too (up to 0.006 degrees), which the catalogue of date leaves
// out; with the catalogue's rounding to the centidegree, an entry must lie
// within 0.015 degrees of it.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "astro/calendar.h"
#include "sky/catalogue.h"
#include "sky/sky_pass.h"
#include "state/sky_state.h"
#include "support/generated_tables.h"

namespace {

constexpr double degree = M_PI / 180.0;

struct PlaceCase {
  const char* star;
  int16_t year, month, day, hour;  // UT
  double j2000_ra, j2000_dec;      // degrees
  double ra_of_date, dec_of_date;  // degrees, Astropy's TETE
};

const PlaceCase place_cases[] = {
    {"Vega", 2027, 6, 21, 21, 279.23, 38.78, 279.4696, 38.8029},
    {"Sirius", 2027, 6, 21, 21, 101.29, -16.72, 101.5938, -16.7494},
    {"Polaris", 2027, 6, 21, 21, 37.95, 89.26, 46.5863, 89.3714},
    {"Acrux", 2027, 6, 21, 21, 186.65, -63.10, 187.0399, -63.2584},
    {"Altair", 2027, 6, 21, 21, 297.70, 8.87, 298.0387, 8.9403},
    {"Vega", 1955, 1, 1, 0, 279.23, 38.78, 278.8477, 38.7405},
    {"Polaris", 1955, 1, 1, 0, 37.95, 89.26, 28.2743, 89.0565},
    {"Acrux", 1955, 1, 1, 0, 186.65, -63.10, 186.0246, -62.8480},
    {"Sirius", 2049, 12, 31, 12, 101.29, -16.72, 101.8581, -16.7779},
    {"Polaris", 2049, 12, 31, 12, 37.95, 89.26, 57.5638, 89.4543},
    {"Altair", 2049, 12, 31, 12, 297.70, 8.87, 298.3002, 9.0027},
};

double separation(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1 * degree, dec1 * degree, ra2 * degree, dec2 * degree) / degree;
}

class PreciseSky : public ::testing::Test {
 protected:
  void SetUp() override {
    load_generated_tables();
    precise_sky = true;
    latitude = 4189;
    longitude = -1248;
  }
  void TearDown() override {
    put_back_catalogue_as_loaded();
    precise_sky = false;
  }
};

// The entry of the catalogue at a J2000 place (centidegrees), or -1.
int entry_at(double ra, double dec) {
  for (int i = 0; i < catalogue_count; ++i)
    if (Catalogue.right_ascension[i] == std::lround(ra * 100.0) && Catalogue.declination[i] == std::lround(dec * 100.0))
      return i;
  return -1;
}

// The real catalogue, its stars found at their J2000 places before the first
// pass, then each case's day.
TEST_F(PreciseSky, CatalogueAtThePlacesOfDate) {
  load_generated_catalogue();
  int entries[std::size(place_cases)];
  for (size_t k = 0; k < std::size(place_cases); ++k) {
    entries[k] = entry_at(place_cases[k].j2000_ra, place_cases[k].j2000_dec);
    ASSERT_GE(entries[k], 0) << place_cases[k].star;
  }
  for (size_t k = 0; k < std::size(place_cases); ++k) {
    const PlaceCase& c = place_cases[k];
    julian_day = date_to_jd(c.year, c.month, c.day, c.hour, 0);
    compute_sky(-9000, 9000);
    const double ra = Catalogue.right_ascension[entries[k]] / 100.0, dec = Catalogue.declination[entries[k]] / 100.0;
    EXPECT_LE(separation(ra, dec, c.ra_of_date, c.dec_of_date), 0.015)
        << c.star << " " << c.year << ": wanted " << c.ra_of_date << " " << c.dec_of_date << ", got " << ra << " "
        << dec;
  }
}

// The stars of the cases, at instants where the catalogue's epoch is furthest
// from the instant (half a span on either side) and at an epoch itself: the
// hour angle and declination drawn stand where ERFA puts them at that very
// instant, within the rounding of the sidereal time and of the catalogue to
// the centidegree (0.011 degrees at most); the same instant gives the same
// catalogue whichever passes came before.
TEST_F(PreciseSky, DrawnPlacesAreTheInstantsOwn) {
  load_generated_catalogue();
  int entries[std::size(place_cases)];
  for (size_t k = 0; k < std::size(place_cases); ++k)
    entries[k] = entry_at(place_cases[k].j2000_ra, place_cases[k].j2000_dec);
  const double j2000 = 2451545.0, span = 64.0;
  const struct {
    const char* name;
    double jd;
  } instants[] = {{"1955, before an epoch", j2000 - 265 * span - 31.99},
                  {"2027, after an epoch", j2000 + 145 * span + 31.99},
                  {"2027, at an epoch", j2000 + 145 * span},
                  {"2049, before an epoch", j2000 + 279 * span - 31.99}};
  for (const auto& at : instants) {
    julian_day = at.jd;
    compute_sky(-9000, 9000);
    const double tt = at.jd + 69.2 / 86400.0;
    double rotation[3][3];
    eraPnm06a(tt, 0.0, rotation);
    const double lst = eraGst06a(at.jd, 0.0, tt, 0.0) + 12.48 * degree;
    for (size_t k = 0; k < std::size(place_cases); ++k) {
      double ra = 0.0, dec = 0.0, p[3], q[3], wanted_ra = 0.0, wanted_dec = 0.0;
      catalogue_j2000_place(entries[k], &ra, &dec);
      eraS2c(ra * degree, dec * degree, p);
      eraRxp(rotation, p, q);
      eraC2s(q, &wanted_ra, &wanted_dec);
      const double hour = (local_sidereal_time - Catalogue.right_ascension[entries[k]]) / 100.0;
      const double got_dec = Catalogue.declination[entries[k]] / 100.0;
      EXPECT_LE(separation(hour, got_dec, (lst - wanted_ra) / degree, wanted_dec / degree), 0.011)
          << place_cases[k].star << ", " << at.name << ": wanted hour angle " << (lst - wanted_ra) / degree
          << " declination " << wanted_dec / degree << ", got " << hour << " " << got_dec;
    }
    const CatalogueTable after_passes = Catalogue;
    put_back_catalogue_as_loaded();
    compute_sky(-9000, 9000);
    EXPECT_EQ(0, std::memcmp(&after_passes, &Catalogue, sizeof Catalogue)) << at.name << ": a fresh pass differs";
  }
}

// The local sidereal time of a pass is ERFA's apparent one, less the longitude.
TEST_F(PreciseSky, SiderealTimeIsErfasApparentOne) {
  catalogue_count = 0;
  for (double jd = 2433282.5; jd < 2469807.5; jd += 731.37) {
    julian_day = jd;
    compute_sky(-9000, 9000);
    const double wanted = eraAnp(eraGst06a(jd, 0.0, jd + 69.2 / 86400.0, 0.0) + 12.48 * degree) / degree * 100.0;
    double off = std::fabs(local_sidereal_time - wanted);
    if (off > 18000) off = 36000 - off;
    EXPECT_LE(off, 1.0) << "at " << jd << ": wanted " << wanted << ", got " << local_sidereal_time;
  }
}

}  // namespace
