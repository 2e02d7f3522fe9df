/*
 * Two ways of placing the catalogue for one instant and place, each a full pass over the entries
 * that returns a count and a sum of altitudes. Both passes write their kept entries from index 0
 * into the same three arrays, so a later pass overwrites the earlier one. The sum is read back
 * from those arrays at the end of a pass, before another can start.
 */
#include "bench/peers.h"

#include <erfa.h>

#include <cmath>
#include <numbers>

#include "sky/catalogue.h"

namespace {

// Catalogue angles and places are in hundredths of a degree: 9000 becomes pi / 2.
constexpr double radians_per_centidegree = std::numbers::pi / 18000.0;
// The altitude below which compute_sky drops an entry: the arcsine of 2100 / 32514.
const double horizon_cut_radians = std::asin(2100.0 / 32514.0);

// Where each peer keeps its visible entries, as compute_sky keeps its list.
double peer_altitude[catalogue_capacity];
double peer_azimuth[catalogue_capacity];
uint8_t peer_code[catalogue_capacity];

// Greenwich mean sidereal time in radians, from the usual linear formula.
double greenwich_sidereal_radians(double julian_day_ut) {
  double days = julian_day_ut - 2451545.0;
  // fmod keeps the sign of its first argument, so one day before the epoch gives about -80.5
  // degrees, not 279.5; the sines and cosines taken later accept either.
  double degrees = std::fmod(280.46061837 + 360.98564736629 * days, 360.0);
  return degrees * std::numbers::pi / 180.0;
}

// Index n names the same entry in all three arrays; callers pass a count that grows only on a kept
// entry, leaving no gaps.
void keep_entry(int n, double altitude, double azimuth, uint8_t code) {
  peer_altitude[n] = altitude;
  peer_azimuth[n] = azimuth;
  peer_code[n] = code;
}

PeerResult result(int count) {
  PeerResult r{count, 0.0};
  for (int n = 0; n < count; ++n) r.altitude_sum += peer_altitude[n];
  return r;
}

}  // namespace

PeerResult naive_transform(double julian_day_ut, int16_t latitude, int16_t longitude) {
  // Longitudes are counted positive to the west.
  double local_sidereal = greenwich_sidereal_radians(julian_day_ut) - longitude * radians_per_centidegree;
  double phi = latitude * radians_per_centidegree;
  double sin_phi = std::sin(phi);
  double cos_phi = std::cos(phi);
  int count = 0;
  for (int i = 0; i < catalogue_count; ++i) {
    double dec = Catalogue.declination[i] * radians_per_centidegree;
    double hour = local_sidereal - Catalogue.right_ascension[i] * radians_per_centidegree;
    double sin_dec = std::sin(dec);
    double cos_dec = std::cos(dec);
    double sin_hour = std::sin(hour);
    double cos_hour = std::cos(hour);
    double altitude = std::asin(sin_dec * sin_phi + cos_dec * cos_phi * cos_hour);
    // Azimuth runs from north through east. Due south the hour angle is 0 and atan2(-0.0,
    // negative) gives -pi, which the wrap below turns into pi.
    double azimuth = std::atan2(-cos_dec * sin_hour, cos_phi * sin_dec - sin_phi * cos_dec * cos_hour);
    if (altitude < horizon_cut_radians) continue;
    if (azimuth < 0.0) azimuth += 2.0 * std::numbers::pi;
    keep_entry(count++, altitude, azimuth, Catalogue.object_code[i]);
  }
  return result(count);
}

PeerResult erfa_transform(double julian_day_ut, int16_t latitude, int16_t longitude) {
  eraASTROM astrom;
  double equation_of_origins = 0.0;
  // UTC taken as UT1 (dut1 0), sea level, no polar motion, no refraction (pressure 0).
  eraApco13(julian_day_ut, 0.0, 0.0, -longitude * radians_per_centidegree, latitude * radians_per_centidegree, 0.0, 0.0,
            0.0, 0.0, 10.0, 0.5, 0.55, &astrom, &equation_of_origins);
  int count = 0;
  for (int i = 0; i < catalogue_count; ++i) {
    double ri = 0.0, di = 0.0;
    // The four zeros are proper motion in both axes, parallax and radial velocity, so entries
    // count as fixed, distant stars.
    eraAtciq(Catalogue.right_ascension[i] * radians_per_centidegree, Catalogue.declination[i] * radians_per_centidegree,
             0.0, 0.0, 0.0, 0.0, &astrom, &ri, &di);
    double azimuth = 0.0, zenith = 0.0, hour = 0.0, dec = 0.0, ra = 0.0;
    eraAtioq(ri, di, &astrom, &azimuth, &zenith, &hour, &dec, &ra);
    // ERFA returns the zenith distance, so 60 degrees from the zenith is an altitude of 30. Its
    // azimuth is already within 0 to 2 pi and needs no wrap.
    double altitude = std::numbers::pi / 2.0 - zenith;
    if (altitude < horizon_cut_radians) continue;
    keep_entry(count++, altitude, azimuth, Catalogue.object_code[i]);
  }
  return result(count);
}
