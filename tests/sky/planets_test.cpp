// The Sun, the Moon and the planets against ERFA's full observed places.
//
// The reference for each body is its astrometric place from ERFA's own
// series (the Earth from eraEpv00, the planets' light time iterated, the
// Moon seen from the observer's true place), taken through eraAtco13 to the
// observed azimuth and altitude without refraction: precession, nutation,
// aberration, light bending and the true Earth rotation angle included.
//
// The bound is the one that this sky's method makes for a star standing at
// the same place: a catalogue entry at the reference's astrometric place goes
// through the same transform, and its distance from the reference (the
// approximate sidereal time, the missing precession, the fixed-point
// transform) is what the body may be off, plus 0.05 degrees. That margin
// holds what a body adds on its own: its place rounded to the catalogue's
// grid independently of the star's (a centidegree, which the arcsine table
// can turn into a few), the Moon's parallax taken in this sky's frame, which
// is turned by the sidereal-time and precession errors (up to about 2 degrees
// of its one-degree shift, 0.035 degrees), and the fixed difference of
// Terrestrial Time and the Earth from the Moon and the barycentre.
#include "sky/planets.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "sky/catalogue.h"
#include "sky/sky_pass.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "support/generated_tables.h"

namespace {

constexpr double pi = M_PI;
constexpr double degree = pi / 180.0;
constexpr double centidegree = degree / 100.0;
constexpr double body_margin = 0.05 * degree;
constexpr double near_cut = 4.7 * degree;  // the horizon cut is near 3.7 degrees
constexpr int planet_numbers[5] = {1, 2, 4, 5, 6};

struct Place {
  double altitude, azimuth;  // radians
};

// Astrometric geocentric directions (the Moon's topocentric) of the bodies in the ICRS.
void reference_directions(double utc, double tt, double elong, double phi, double out[body_count][3]) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt, 0.0, pvh, pvb);
  for (int i = 0; i < 3; ++i) out[body_sun][i] = -pvh[0][i];
  for (int k = 0; k < 5; ++k) {
    double light_time = 0.0;
    for (int n = 0; n < 3; ++n) {
      double pv[2][3];
      eraPlan94(tt - light_time, 0.0, planet_numbers[k], pv);
      for (int i = 0; i < 3; ++i) out[first_planet + k][i] = pv[0][i] - pvh[0][i];
      light_time = eraPm(out[first_planet + k]) * ERFA_AULT / ERFA_DAYSEC;
    }
  }
  double moon[2][3], observer[2][3], c2i[3][3], gcrs[3];
  eraMoon98(tt, 0.0, moon);
  eraPvtob(elong, phi, 0.0, 0.0, 0.0, 0.0, eraEra00(utc, 0.0), observer);
  eraC2i06a(tt, 0.0, c2i);
  eraTrxp(c2i, observer[0], gcrs);
  for (int i = 0; i < 3; ++i) out[body_moon][i] = moon[0][i] - gcrs[i] / ERFA_DAU;
}

Place observed(double direction[3], double utc, double elong, double phi) {
  double ra, dec, aob, zob, hob, dob, rob, eo;
  eraC2s(direction, &ra, &dec);
  int status = eraAtco13(eraAnp(ra), dec, 0, 0, 0, 0, utc, 0.0, 0.0, elong, phi, 0, 0, 0, 0, 0, 0, 0.55, &aob, &zob,
                         &hob, &dob, &rob, &eo);
  EXPECT_GE(status, 0) << "eraAtco13 refused jd " << utc;
  return {pi / 2 - zob, aob};
}

double separation(const Place& a, const Place& b) { return eraSeps(a.azimuth, a.altitude, b.azimuth, b.altitude); }

Place program_place(int16_t altitude, uint16_t azimuth) { return {altitude * centidegree, azimuth * centidegree}; }

class PlanetsAgainstErfa : public ::testing::Test {
 protected:
  void SetUp() override {
    load_generated_tables();
    planets_on = true;
    time_zone = 0;
  }
  void TearDown() override { planets_on = false; }
};

TEST_F(PlanetsAgainstErfa, EachBodyWithinTheErrorOfAStarAtItsPlace) {
  const int16_t latitudes[] = {4450, -3390, 0, 6500};
  const int instants = 41;
  const double first = 2415020.5;  // 1 January 1900
  const double last = 2488069.5;   // 1 January 2100
  double worst_excess = -pi, worst_star = 0.0;
  int compared = 0;
  for (int k = 0; k <= instants; ++k) {
    // The last row is the evening of the issue: 23 December 2026, 21:00 UT.
    double utc = k < instants ? first + (last - first) * k / (instants - 1) + std::fmod(0.137 * k, 1.0) : 2461398.375;
    longitude = static_cast<int16_t>(k < instants ? (k * 7919) % 36000 - 18000 : -1220);
    double tai1, tai2, tt1, tt2;
    eraUtctai(utc, 0.0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    for (int16_t lat_cd : latitudes) {
      latitude = k < instants ? lat_cd : 4450;
      double elong = -longitude * centidegree, phi = latitude * centidegree;
      double reference[body_count][3];
      reference_directions(utc, tt1 + tt2, elong, phi, reference);
      // A star at each body's reference place, object code = body.
      catalogue_count = body_count;
      for (int b = 0; b < body_count; ++b) {
        catalogue_place(reference[b], &Catalogue.declination[b], &Catalogue.right_ascension[b]);
        Catalogue.object_code[b] = static_cast<uint8_t>(b);
      }
      julian_day = utc;
      jd_to_calendar(julian_day);
      compute_sky(-9000, 9000);
      int listed = 0;
      for (int b = 0; b < body_count; ++b) {
        std::string where = std::string(body_names[b]) + " at jd " + std::to_string(utc) + ", latitude " +
                            std::to_string(latitude) + ", longitude " + std::to_string(longitude);
        bool star_up = listed < vis_count && VisibleList.object_code[listed] == b;
        Place truth = observed(reference[b], utc, elong, phi);
        if (!star_up || !Bodies.above[b]) {
          if (star_up) ++listed;
          EXPECT_TRUE(star_up == (Bodies.above[b] != 0) || truth.altitude < near_cut)
              << where << ": the star is " << (star_up ? "up" : "down") << ", the body "
              << (Bodies.above[b] ? "up" : "down") << ", true altitude " << truth.altitude / degree;
          continue;
        }
        Place star = program_place(VisibleList.altitude[listed], VisibleList.azimuth[listed]);
        ++listed;
        Place body = program_place(Bodies.altitude[b], Bodies.azimuth[b]);
        double star_error = separation(star, truth), body_error = separation(body, truth);
        EXPECT_LE(body_error, star_error + body_margin)
            << where << ": true alt " << truth.altitude / degree << " az " << truth.azimuth / degree << "; body alt "
            << body.altitude / degree << " az " << body.azimuth / degree << " off by " << body_error / degree
            << ", a star there off by " << star_error / degree << " (bound " << (star_error + body_margin) / degree
            << ")";
        worst_excess = std::max(worst_excess, body_error - star_error);
        worst_star = std::max(worst_star, star_error);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 300) << "too few bodies above the horizon to compare";
  std::printf("%d places compared: a star's error up to %.3f deg, a body's at most %.3f deg beyond it\n", compared,
              worst_star / degree, worst_excess / degree);
}

// The magnitudes and their glyph classes at a few well-known moments.
TEST(PlanetMagnitudes, KnownMomentsFallInTheirClasses) {
  struct Case {
    const char* what;
    int body;
    double jd;
    double magnitude;
    uint8_t star_class;
  };
  const Case cases[] = {
      {"Mars at the opposition of August 2003", 4, 2452879.5, -2.9, 0},
      {"Mars near conjunction, October 2021", 4, 2459495.5, 1.6, 1},
      {"Jupiter at opposition, September 2022", 5, 2459849.5, -2.9, 0},
      {"Venus at greatest brilliancy, April 2020", 3, 2458967.5, -4.5, 0},
      {"Saturn at opposition, August 2023", 6, 2460174.5, 0.4, 0},
  };
  for (const Case& c : cases) {
    double positions[body_count][3];
    ASSERT_EQ(geocentric_positions(c.jd, positions), 1) << c.what;
    double m = planet_magnitude(c.body, positions[c.body], positions[body_sun]);
    EXPECT_NEAR(m, c.magnitude, 0.3) << c.what << ": wanted magnitude " << c.magnitude << ", got " << m;
    EXPECT_EQ(magnitude_class(m), c.star_class) << c.what << ": magnitude " << m;
  }
}

// Outside the years the planetary series hold for, nothing is placed, however far the time keys went.
TEST_F(PlanetsAgainstErfa, NoBodiesOutsideTheSeriesYears) {
  latitude = 4450;
  longitude = -1220;
  catalogue_count = 0;
  for (double jd : {2451545.0 - 1100 * 365.25, 2451545.0 + 1100 * 365.25, 1e12, -1e12}) {
    julian_day = jd;
    jd_to_calendar(julian_day);
    compute_sky(-9000, 9000);
    for (int b = 0; b < body_count; ++b) EXPECT_EQ(Bodies.above[b], 0) << body_names[b] << " placed at jd " << jd;
  }
}

}  // namespace
