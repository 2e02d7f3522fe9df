// compute_sky against ERFA: the true altitude and azimuth of the same catalogue
// positions for the same instant and place (Greenwich mean sidereal time from
// eraGmst06, plain spherical trigonometry, no precession, no refraction).
//
// Every difference must stay within the error that the transform's own
// approximations allow. That bound is worked out below, per instant and entry,
// from two parts that add up along the sky:
//   1. the sidereal time: the short formula with its fixed offset and its
//      truncation to whole minutes turns the sky by an hour-angle error dH,
//      which moves an entry by at most |dH| cos(declination);
//   2. the fixed-point unit and the table rounding: the altitude from the
//      arcsine table and the azimuth from the arccosine table at the formula's
//      own sidereal time, or the floating-point paths near zenith and meridian.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
constexpr double unit = 1.0 / 32514.0;            // one trig_unit as a sine
constexpr double half_entry = 0.5 * centidegree;  // rounding of a table entry to whole centidegrees
constexpr double minute_of_time = 0.25 * degree;  // the sky turns 15 degrees an hour

// ---- 1. the sidereal-time formula ----

// True sidereal time advances 24 h x 1.002737909 a day (24.0657 h), the formula
// 0.0657098 h per day of the year and 24.048 h per fraction of the day.
constexpr double true_hours_per_day = 24.0 * 1.00273790935;
constexpr double true_hours_per_year_day = true_hours_per_day - 24.0;

double true_sidereal_hours(double jd) { return eraGmst06(jd, 0.0, jd, 0.0) * 12.0 / pi; }

double jd_of_january_0(int year) {
  double start = 0.0, day = 0.0;
  eraCal2jd(year, 1, 1, &start, &day);
  return start + day - 1.0;
}

struct MinutesRange {
  double low, high;  // formula minus truth, minutes of time
  double largest() const { return std::max(std::fabs(low), std::fabs(high)); }
};

// The formula's offset -17.38 h stands for the sidereal time at 0h UT of 0 January,
// which in truth moves from year to year (about -1 minute a common year, +3 a leap
// year, and a slow drift over the centuries). Within the year the day term adds
// the slip of its rate times at most 366 days, the time of day loses up to
// (24.0657 - 24.048) h x f, and the truncation to whole minutes moves the result
// by less than one minute toward zero, which is down for positive sums and up for
// negative ones. The single-precision storage of f and s adds well under 0.01 minute.
MinutesRange sidereal_error(double jd, int year) {
  double offset = std::remainder(static_cast<double>(-17.38f) - true_sidereal_hours(jd_of_january_0(year)), 24.0);
  double rate_slip = 366.0 * std::fabs(static_cast<double>(0.0657098f) - true_hours_per_year_day);
  double x = jd - 0.5;
  double f = x - std::trunc(x);
  double day_slip = (true_hours_per_day - static_cast<double>(24.048f)) * f;
  const double storage = 0.01;
  return {(offset - rate_slip - day_slip) * 60.0 - 1.0 - storage, (offset + rate_slip) * 60.0 + 1.0 + storage};
}

// ---- 2. the fixed-point and floating-point paths ----

// s = fx(sd x sin_lat + cos_lat x T) against 32514 sin(h): sd and the latitude terms
// are rounded by half a unit; T = fx(cH x cd) carries one unit from its factors
// and fx_product's -3.01..+0.01; the outer fx_product adds -3.01..+0.01 again.
// Together s lies 8.53 units below to 2.53 above, and iasin's rounding up of the
// index adds up to one more unit above.
constexpr double s_low_units = 8.53;
constexpr double s_high_units = 3.53;
// The numerator of the azimuth cosine carries 1.0 unit from cos_lat x sd and
// 4.51 from T x sin_lat.
constexpr double azimuth_numerator_units = 5.52;
// The quotient truncates (1 unit), the nudge moves it 2, iacos's index halving 1 more.
constexpr double azimuth_quotient_units = 4.0;
// Near the zenith the floating-point paths lose a little to single precision and
// truncate to whole centidegrees.
constexpr double float_sine_slack = 3e-7;
constexpr double float_angle_slack = 1.1 * centidegree;

// Fixed-point altitude error when the formula's altitude is at most h_high.
double fixed_altitude_error(double h_high) {
  double x = std::sin(h_high);
  return std::max(std::asin(x) - std::asin(x - s_low_units * unit),
                  std::asin(std::min(1.0, x + s_high_units * unit)) - std::asin(x)) +
         half_entry;
}

// Near-zenith altitude error: u / 65656128 is 1 - H^2/2, so the sine of the altitude
// comes out lower by cos(lat) cos(dec) (cos H - 1 + H^2/2), which grows with |H|.
double zenith_altitude_error(double latitude, double dec, double hour_high, double h_high) {
  double hm = std::min(pi, hour_high);
  double dx = std::cos(latitude) * std::cos(dec) * (std::cos(hm) - 1.0 + hm * hm / 2.0) + float_sine_slack;
  double x = std::sin(std::min(h_high, pi / 2));
  return std::asin(x) - std::asin(std::max(-1.0, x - dx)) + float_angle_slack;
}

// Weighted fixed-point azimuth error for a computed altitude h and azimuth a.
double fixed_azimuth_error(double h, double a, double h_high, double altitude_error) {
  double cos_high = std::cos(h_high);
  double cos_altitude_error = (0.5 * unit + std::sin(h_high) * altitude_error) / cos_high;
  if (cos_altitude_error >= 0.9) return pi;
  double dc = cos_altitude_error / (1.0 - cos_altitude_error) +
              azimuth_numerator_units * unit / (std::cos(h) - 0.5 * unit) + azimuth_quotient_units * unit;
  double folded = a <= pi ? a : 2 * pi - a;
  double c = std::cos(folded);
  double da = std::max(std::fabs(std::acos(std::min(1.0, c + dc)) - folded),
                       std::fabs(std::acos(std::max(-1.0, c - dc)) - folded)) +
              half_entry;
  return 2.0 * std::sin(da / 2.0) * std::cos(std::max(0.0, h - altitude_error));
}

// The two differences that are checked. The azimuth difference is weighted as the
// chord 2 sin(da/2) times the geometric mean of the two altitudes' cosines, which by
// the haversine formula never exceeds the angular distance of the two positions.
double weighted_azimuth_difference(double h1, double a1, double h2, double a2) {
  return 2.0 * std::fabs(std::sin((a1 - a2) / 2.0)) * std::sqrt(std::cos(h1) * std::cos(h2));
}

struct Bounds {
  double altitude, azimuth;
};

Bounds position_bounds(double latitude, double dec, double true_hour, double true_alt, double alt, double az,
                       const MinutesRange& time) {
  double hour_error = time.largest() * minute_of_time;
  double turn = hour_error * std::cos(dec);
  double h_high = std::min(pi / 2, true_alt + turn);
  double altitude = 0.0, distance = 0.0;
  if (alt <= 87.0 * degree) {
    double e_h = fixed_altitude_error(std::min(87.2 * degree, h_high));
    altitude = e_h;
    distance = e_h + float_angle_slack;
    bool fixed_azimuth =
        (az >= 15.0 * degree && az <= 165.0 * degree) || (az >= 195.0 * degree && az <= 345.0 * degree);
    if (fixed_azimuth) {
      distance = std::max(distance, e_h + fixed_azimuth_error(alt, az, std::min(87.2 * degree, h_high), e_h));
    }
  }
  if (h_high > 86.85 * degree) {
    double e_z = zenith_altitude_error(latitude, dec, std::fabs(true_hour) + hour_error, h_high);
    altitude = std::max(altitude, e_z);
    distance = std::max(distance, e_z + float_angle_slack);
  }
  return {turn + altitude, turn + distance};
}

// ---- the sweep ----

constexpr int chunk = 255;  // entries per pass; the object code names the entry
constexpr int chunks = 9;

struct SyntheticEntry {
  int16_t dec;
  uint16_t ra;
};

// Positions spread evenly over the sphere (a Fibonacci lattice), poles included.
SyntheticEntry synthetic_entry(int i) {
  const int n = chunk * chunks;
  if (i == 0) return {9000, 0};
  if (i == 1) return {-9000, 0};
  double z = 1.0 - 2.0 * (i + 0.5) / n;
  double ra = std::fmod(i * 137.50776405, 360.0);
  return {static_cast<int16_t>(std::lround(std::asin(z) / centidegree)),
          static_cast<uint16_t>(std::lround(ra * 100.0) % 36000)};
}

struct Worst {
  double altitude = 0, azimuth = 0, share = 0;
};

class ErfaCrossCheck : public ::testing::Test {
 protected:
  void SetUp() override { load_generated_tables(); }
};

TEST_F(ErfaCrossCheck, AltitudeAndAzimuthWithinTheApproximationsError) {
  const int latitudes[] = {-8900, -8800, -8700, -8500, -8000, -7500, -7000, -6000, -5000, -4450, -4000,
                           -3000, -2000, -1000, -500,  0,     500,   1000,  2000,  3000,  4000,  4450,
                           5000,  6000,  7000,  7500,  8000,  8500,  8700,  8800,  8900};
  const int instants = 37;
  const double first = 2415020.5;  // 1 January 1900
  const double last = 2488069.5;   // 1 January 2100
  Worst worst;
  time_zone = 0;
  for (int k = 0; k < instants; ++k) {
    julian_day = first + (last - first) * k / (instants - 1) + 0.131 * (k % 8);
    longitude = static_cast<int16_t>((k * 7919) % 36000 - 18000);
    jd_to_calendar(julian_day);
    MinutesRange time = sidereal_error(julian_day, UtDate.year);
    double true_local = true_sidereal_hours(julian_day) * 15.0 * degree - longitude * centidegree;

    for (int lat_cd : latitudes) {
      latitude = static_cast<int16_t>(lat_cd);
      derive_declination_bounds();
      double phi = lat_cd * centidegree;
      for (int c = 0; c < chunks; ++c) {
        catalogue_count = chunk;
        for (int i = 0; i < chunk; ++i) {
          SyntheticEntry e = synthetic_entry(c * chunk + i);
          Catalogue.declination[i] = e.dec;
          Catalogue.right_ascension[i] = e.ra;
          Catalogue.object_code[i] = static_cast<uint8_t>(i);
        }
        compute_sky(dec_min, dec_max);
        double local_error =
            std::remainder(static_cast<uint16_t>(local_sidereal_time) * centidegree - true_local, 2 * pi) /
            minute_of_time;
        ASSERT_GE(local_error, time.low) << "local sidereal time at jd " << julian_day;
        ASSERT_LE(local_error, time.high) << "local sidereal time at jd " << julian_day;

        int listed = 0;
        for (int i = 0; i < chunk; ++i) {
          double dec = Catalogue.declination[i] * centidegree;
          double hour = true_local - Catalogue.right_ascension[i] * centidegree;
          double true_az = 0.0, true_alt = 0.0;
          eraHd2ae(hour, dec, phi, &true_az, &true_alt);
          hour = std::remainder(hour, 2 * pi);
          bool in_window = Catalogue.declination[i] >= dec_min && Catalogue.declination[i] <= dec_max;
          if (listed < vis_count && VisibleList.object_code[listed] == i) {
            double alt = VisibleList.altitude[listed] * centidegree;
            double az = VisibleList.azimuth[listed] * centidegree;
            ++listed;
            ASSERT_TRUE(in_window) << "entry outside the declination window listed";
            Bounds bound = position_bounds(phi, dec, hour, true_alt, alt, az, time);
            double d_alt = std::fabs(alt - true_alt);
            double d_az = weighted_azimuth_difference(alt, az, true_alt, true_az);
            if (d_alt > bound.altitude || d_az > bound.azimuth) {
              FAIL() << "jd " << julian_day << ", latitude " << lat_cd << ", longitude " << longitude << ", dec "
                     << Catalogue.declination[i] << ", ra " << Catalogue.right_ascension[i] << ": true alt "
                     << true_alt / degree << " az " << true_az / degree << ", got alt " << alt / degree << " az "
                     << az / degree << "; altitude off by " << d_alt / degree << " (bound " << bound.altitude / degree
                     << "), weighted azimuth by " << d_az / degree << " (bound " << bound.azimuth / degree << ")";
            }
            worst.altitude = std::max(worst.altitude, d_alt);
            worst.azimuth = std::max(worst.azimuth, d_az);
            worst.share = std::max({worst.share, d_alt / bound.altitude, d_az / bound.azimuth});
          } else if (in_window) {
            // Left out: the formula's sine of the altitude was below 2100 + 8.53 units.
            double turn = time.largest() * minute_of_time * std::cos(dec);
            ASSERT_LE(true_alt, std::asin((2100 + s_low_units) * unit) + turn)
                << "entry missing at jd " << julian_day << ", latitude " << lat_cd << ", dec "
                << Catalogue.declination[i] << ", ra " << Catalogue.right_ascension[i];
          }
        }
        ASSERT_EQ(listed, vis_count) << "list out of catalogue order";
      }
    }
  }
  std::printf("largest differences: altitude %.3f deg, weighted azimuth %.3f deg, %.0f%% of the bound\n",
              worst.altitude / degree, worst.azimuth / degree, 100.0 * worst.share);
}

}  // namespace
