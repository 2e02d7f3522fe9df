#include "sky/ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

constexpr int earth_moon_barycentre = 3;
constexpr int planet_numbers[body_count - first_planet] = {1, 2, 4, 5, 6};
constexpr double earth_to_moon_mass = 81.3005678;
constexpr double light_days_per_au = ERFA_AULT / ERFA_DAYSEC;

// Within a millennium of J2000, the years 1000..3000; a NaN instant is not.
bool within_series_years(double tt) { return std::fabs(tt - ERFA_DJ00) <= ERFA_DJM; }

// The barycentre lies 1/82.3 of the way from the Earth to the Moon.
void earth_position(const double barycentre[3], const double moon[3], double earth[3]) {
  for (int i = 0; i < 3; ++i) earth[i] = barycentre[i] - moon[i] / (1.0 + earth_to_moon_mass);
}

// The planet where it was when the light now arriving left it: one step back along its velocity.
void planet_as_seen(const double pv[2][3], const double earth[3], double out[3]) {
  double geo[3];
  for (int i = 0; i < 3; ++i) geo[i] = pv[0][i] - earth[i];
  double light_time = eraPm(geo) * light_days_per_au;
  for (int i = 0; i < 3; ++i) out[i] = geo[i] - pv[1][i] * light_time;
}

}  // namespace

int geocentric_positions(double tt, double positions[body_count][3]) {
  if (!within_series_years(tt)) return 0;
  double barycentre[2][3];
  if (eraPlan94(tt, 0.0, earth_moon_barycentre, barycentre) != 0) return 0;
  double moon[2][3];
  eraMoon98(tt, 0.0, moon);
  double earth[3];
  earth_position(barycentre[0], moon[0], earth);
  for (int i = 0; i < 3; ++i) {
    positions[body_sun][i] = -earth[i];
    positions[body_moon][i] = moon[0][i];
  }
  for (int k = 0; k < body_count - first_planet; ++k) {
    double pv[2][3];
    if (eraPlan94(tt, 0.0, planet_numbers[k], pv) != 0) return 0;
    planet_as_seen(pv, earth, positions[first_planet + k]);
  }
  return 1;
}
