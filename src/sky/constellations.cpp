/*
 * Finds the constellation of a direction by turning it into a vector, rotating that to the equinox
 * of B1875.0, and scaling the resulting angles to the units of the zone table. The table is then
 * scanned from its start, and the first zone that fits gives an index into the abbreviations, so
 * the order of both tables matters.
 */
#include "sky/constellations.h"

#include <erfa.h>

#include <cmath>

const char* const constellation_abbreviations[constellation_count] = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
    "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
    "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct",
    "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul",
};

namespace {

// One zone of the boundaries' table: right ascensions from ra_low up to (not
// including) ra_high, declinations from dec_low up, at the equinox B1875.0.
struct ConstellationZone {
  int32_t ra_low;         // 1/10000 hour, 0..240000
  int32_t ra_high;        // 1/10000 hour, 0..240000
  int32_t dec_low;        // 1/10000 degree, -900000..900000
  uint8_t constellation;  // index in constellation_abbreviations
};

#include "sky/constellation_zones.inc"

constexpr double pi = 3.14159265358979323846;
constexpr double degrees_per_radian = 180.0 / pi;
constexpr double besselian_1875 = 1875.0;

// The precession from J2000 to the mean equator and equinox of B1875.0.
void precess_to_1875(double j2000[3], double b1875[3]) {
  // The target epoch is fixed, so the matrix is computed on the first call and reused by later
  // ones.
  static double matrix[3][3];
  static bool made = false;
  if (!made) {
    double jd1 = 0.0, jd2 = 0.0;
    eraEpb2jd(besselian_1875, &jd1, &jd2);
    eraPmat06(jd1, jd2, matrix);
    made = true;
  }
  eraRxp(matrix, j2000, b1875);
}

}  // namespace

int constellation_of(double right_ascension, double declination) {
  double j2000[3], b1875[3];
  eraS2c(right_ascension / degrees_per_radian, declination / degrees_per_radian, j2000);
  precess_to_1875(j2000, b1875);
  double ra = 0.0, dec = 0.0;
  eraC2s(b1875, &ra, &dec);
  // Anp brings the angle into 0..2 pi first, as the zones hold no negative hours; 82.5 degrees is
  // 5.5 hours and becomes 55000.
  const double hours = eraAnp(ra) * degrees_per_radian / 15.0 * 10000.0;
  const double degrees = dec * degrees_per_radian * 10000.0;
  // A zone stores no upper declination: a more northern row must catch its directions earlier, so
  // reordering rows changes the answers.
  for (const ConstellationZone& z : constellation_zones)
    if (degrees >= z.dec_low && hours >= z.ra_low && hours < z.ra_high) return z.constellation;
  // Reached when no zone fits, as with a NaN angle, which fails every comparison; the result can
  // still index the abbreviations.
  return constellation_zones[constellation_zone_count - 1].constellation;
}

const char* constellation_abbreviation(double right_ascension, double declination) {
  return constellation_abbreviations[constellation_of(right_ascension, declination)];
}
