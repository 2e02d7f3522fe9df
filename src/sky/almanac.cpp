#include "sky/almanac.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "sky/planets.h"
#include "state/sky_state.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degrees_per_radian = 180.0 / pi;
constexpr double centidegrees_per_radian = 18000.0 / pi;
// Terrestrial Time runs ahead of universal time by about 69 s in these years;
// a minute's error moves the Moon's rise by about two seconds.
constexpr double tt_minus_ut_days = 69.2 / 86400.0;

// ---- the horizons of rise and set, degrees ----
constexpr double sun_horizon = -0.8333;
constexpr double point_horizon = -0.5667;  // stars and planets
constexpr double refraction_at_horizon = 34.0 / 60.0;
constexpr double moon_radius_km = 1737.4;
constexpr double twilight_depths[3] = {-6.0, -12.0, -18.0};  // civil, nautical, astronomical

// ---- sampling ----
constexpr double node_step = 1.0 / 24.0;          // days between the ephemeris's nodes
constexpr int nodes_before = 2;                   // nodes kept before the night's start
constexpr int most_nodes = 32;                    // a night of at most 26 hours and its margins
constexpr double sample_step = 10.0 / 1440.0;     // days between the altitude's samples
constexpr int most_samples = 170;                 // a night's samples and culminations
constexpr double time_tolerance = 0.5 / 86400.0;  // days: events are placed to half a second

constexpr int earth_moon_planets[body_count - first_planet] = {1, 2, 4, 5, 6};

// What one night needs once: the precession-nutation of its middle, the
// equation of the equinoxes, the Earth's velocity for the stars' aberration.
struct NightFrame {
  double start, end;
  int16_t place_latitude, place_longitude;
  double rotation[3][3];  // J2000 (GCRS) to the true equator and equinox of date
  double equinoxes;       // radians, apparent less mean sidereal time
  double earth_speed[3];  // barycentric velocity of the Earth, in units of c
  double sun_distance;    // au, the Earth's from the Sun
  double observer[3];     // au, the place in the Earth's frame (x to Greenwich, z to the pole)
  double sin_latitude, cos_latitude;
  double east_longitude;  // radians
  int made;
};

// Where an object stands at the night's nodes: its apparent geocentric
// vector of date (au), or one fixed direction for a star.
struct Track {
  int fixed;
  int is_moon;
  double first_node;  // days, UT
  int node_count;
  double place[most_nodes][3];
};

// An object's apparent place seen from the observer at one instant.
struct Sighting {
  double altitude;    // degrees, true
  double hour_angle;  // radians, -pi..pi, west positive
  double horizon;     // degrees, its rise and set altitude
};

NightFrame frame;
Track tracks[body_count];
double track_starts[body_count] = {-1, -1, -1, -1, -1, -1, -1};
int16_t track_latitudes[body_count];
int16_t track_longitudes[body_count];

void make_frame(const NightWindow& night) {
  if (frame.made && frame.start == night.start && frame.end == night.end && frame.place_latitude == latitude &&
      frame.place_longitude == longitude)
    return;
  const double middle = 0.5 * (night.start + night.end) + tt_minus_ut_days;
  eraPnm06a(middle, 0.0, frame.rotation);
  frame.equinoxes = eraEe06a(middle, 0.0);
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(middle, 0.0, heliocentric, barycentric);
  for (int i = 0; i < 3; ++i) frame.earth_speed[i] = barycentric[1][i] * ERFA_AULT / ERFA_DAYSEC;
  frame.sun_distance = eraPm(heliocentric[0]);
  const double phi = latitude / centidegrees_per_radian;
  frame.east_longitude = -longitude / centidegrees_per_radian;
  double metres[3];
  eraGd2gc(ERFA_WGS84, frame.east_longitude, phi, 0.0, metres);
  for (int i = 0; i < 3; ++i) frame.observer[i] = metres[i] / ERFA_DAU;
  frame.sin_latitude = std::sin(phi);
  frame.cos_latitude = std::cos(phi);
  frame.start = night.start;
  frame.end = night.end;
  frame.place_latitude = latitude;
  frame.place_longitude = longitude;
  frame.made = 1;
}

// A direction (any length) with the annual aberration, of the same length.
void aberrate(double p[3]) {
  double r = 0.0, unit[3], moved[3];
  eraPn(p, &r, unit);
  const double speed2 = eraPdp(frame.earth_speed, frame.earth_speed);
  eraAb(unit, frame.earth_speed, frame.sun_distance, std::sqrt(1.0 - speed2), moved);
  eraSxp(r, moved, p);
}

// The geocentric J2000 position (au) of a body at tt, as seen across its light time.
void astrometric_position(int body, double tt, double out[3]) {
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(tt, 0.0, heliocentric, barycentric);
  if (body == body_sun) {
    eraSxp(-1.0, heliocentric[0], out);
    return;
  }
  if (body == body_moon) {
    double moon[2][3];
    eraMoon98(tt, 0.0, moon);
    eraCp(moon[0], out);
    return;
  }
  double light_time = 0.0;
  for (int pass = 0; pass < 2; ++pass) {
    double planet[2][3];
    eraPlan94(tt - light_time, 0.0, earth_moon_planets[body - first_planet], planet);
    eraPmp(planet[0], heliocentric[0], out);
    light_time = eraPm(out) * ERFA_AULT / ERFA_DAYSEC;
  }
}

// The apparent geocentric vector of date (au) of a body at UT jd.
void apparent_position(int body, double jd, double out[3]) {
  double p[3];
  astrometric_position(body, jd + tt_minus_ut_days, p);
  aberrate(p);
  eraRxp(frame.rotation, p, out);
}

const Track& body_track(int body, const NightWindow& night) {
  Track& t = tracks[body];
  if (track_starts[body] == night.start && track_latitudes[body] == latitude && track_longitudes[body] == longitude &&
      t.node_count > 0 && t.first_node + (t.node_count - 1 - nodes_before) * node_step >= night.end)
    return t;
  t.fixed = 0;
  t.is_moon = body == body_moon;
  t.first_node = night.start - nodes_before * node_step;
  t.node_count = static_cast<int>(std::ceil((night.end - night.start) / node_step)) + 2 * nodes_before + 1;
  if (t.node_count > most_nodes) t.node_count = most_nodes;
  for (int n = 0; n < t.node_count; ++n) apparent_position(body, t.first_node + n * node_step, t.place[n]);
  track_starts[body] = night.start;
  track_latitudes[body] = latitude;
  track_longitudes[body] = longitude;
  return t;
}

// The object's geocentric vector at jd, by the cubic through the four nodes around it.
void place_at(const Track& t, double jd, double out[3]) {
  if (t.fixed) {
    for (int i = 0; i < 3; ++i) out[i] = t.place[0][i];
    return;
  }
  const double x = (jd - t.first_node) / node_step;
  int n = static_cast<int>(std::floor(x)) - 1;
  if (n < 0) n = 0;
  if (n > t.node_count - 4) n = t.node_count - 4;
  const double u = x - n;
  const double w[4] = {-(u - 1) * (u - 2) * (u - 3) / 6.0, u * (u - 2) * (u - 3) / 2.0, -u * (u - 1) * (u - 3) / 2.0,
                       u * (u - 1) * (u - 2) / 6.0};
  for (int i = 0; i < 3; ++i)
    out[i] = w[0] * t.place[n][i] + w[1] * t.place[n + 1][i] + w[2] * t.place[n + 2][i] + w[3] * t.place[n + 3][i];
}

double apparent_sidereal_time(double jd) {
  return eraAnp(eraGmst06(jd, 0.0, jd + tt_minus_ut_days, 0.0) + frame.equinoxes);
}

Sighting sight(const Track& t, double jd, double fixed_horizon) {
  double p[3];
  place_at(t, jd, p);
  const double gast = apparent_sidereal_time(jd);
  if (!t.fixed) {
    // The observer turns with the Earth: its place in the frame of date.
    const double c = std::cos(gast), s = std::sin(gast);
    const double* o = frame.observer;
    p[0] -= c * o[0] - s * o[1];
    p[1] -= s * o[0] + c * o[1];
    p[2] -= o[2];
  }
  double ra = 0.0, dec = 0.0;
  eraC2s(p, &ra, &dec);
  Sighting seen;
  seen.hour_angle = eraAnpm(gast + frame.east_longitude - ra);
  const double sin_alt =
      frame.sin_latitude * std::sin(dec) + frame.cos_latitude * std::cos(dec) * std::cos(seen.hour_angle);
  seen.altitude = std::asin(std::fmax(-1.0, std::fmin(1.0, sin_alt))) * degrees_per_radian;
  seen.horizon = fixed_horizon;
  if (t.is_moon) {
    const double km = eraPm(p) * ERFA_DAU / 1000.0;
    seen.horizon = -(refraction_at_horizon + std::asin(moon_radius_km / km) * degrees_per_radian);
  }
  return seen;
}

// The instants the altitude is looked at: the grid of the night and the
// culminations, between which it rises or falls without turning, so that no
// crossing of a horizon between two of them can be missed.
struct Samples {
  int count;
  double time[most_samples];
};

double upper_culmination_between(const Track& t, double a, double b) {
  while (b - a > time_tolerance) {
    const double m = 0.5 * (a + b);
    if (sight(t, m, 0.0).hour_angle < 0.0)
      a = m;
    else
      b = m;
  }
  return 0.5 * (a + b);
}

// The lower culmination, where the hour angle turns from +pi to -pi.
double lower_culmination_between(const Track& t, double a, double b) {
  while (b - a > time_tolerance) {
    const double m = 0.5 * (a + b);
    if (sight(t, m, 0.0).hour_angle > 0.0)
      a = m;
    else
      b = m;
  }
  return 0.5 * (a + b);
}

bool upper_between(double before, double after) { return before < 0.0 && after >= 0.0 && after - before < pi; }
bool lower_between(double before, double after) { return before > 0.0 && after <= 0.0 && before - after > pi; }

void take_samples(const Track& t, const NightWindow& night, Samples* samples, double* transit) {
  *transit = no_event;
  samples->count = 0;
  double previous_time = night.start;
  double previous = sight(t, previous_time, 0.0).hour_angle;
  samples->time[samples->count++] = previous_time;
  while (previous_time < night.end && samples->count < most_samples - 2) {
    double now = previous_time + sample_step;
    if (now > night.end) now = night.end;
    const double angle = sight(t, now, 0.0).hour_angle;
    if (upper_between(previous, angle)) {
      const double culmination = upper_culmination_between(t, previous_time, now);
      if (!event_happens(*transit)) *transit = culmination;
      samples->time[samples->count++] = culmination;
    } else if (lower_between(previous, angle)) {
      samples->time[samples->count++] = lower_culmination_between(t, previous_time, now);
    }
    samples->time[samples->count++] = now;
    previous_time = now;
    previous = angle;
  }
}

double height_above(const Track& t, double jd, double horizon) {
  const Sighting seen = sight(t, jd, horizon);
  return seen.altitude - seen.horizon;
}

double crossing_between(const Track& t, double a, double b, double horizon) {
  const bool rising = height_above(t, a, horizon) < 0.0;
  while (b - a > time_tolerance) {
    const double m = 0.5 * (a + b);
    if ((height_above(t, m, horizon) < 0.0) == rising)
      a = m;
    else
      b = m;
  }
  return 0.5 * (a + b);
}

// The first time the object goes up through its horizon (first_up) or down
// through it, and the last time it comes up (last_up).
struct Crossings {
  double first_up, last_up, first_down, last_down;
  int starts_up;
};

Crossings find_crossings(const Track& t, const Samples& samples, double horizon) {
  Crossings c = {no_event, no_event, no_event, no_event, 0};
  double before = height_above(t, samples.time[0], horizon);
  c.starts_up = before >= 0.0;
  for (int i = 1; i < samples.count; ++i) {
    const double after = height_above(t, samples.time[i], horizon);
    if ((before < 0.0) != (after < 0.0)) {
      const double when = crossing_between(t, samples.time[i - 1], samples.time[i], horizon);
      if (after >= 0.0) {
        if (!event_happens(c.first_up)) c.first_up = when;
        c.last_up = when;
      } else {
        if (!event_happens(c.first_down)) c.first_down = when;
        c.last_down = when;
      }
    }
    before = after;
  }
  return c;
}

void events_of_track(const Track& t, const NightWindow& night, double horizon, RiseSet* events) {
  Samples samples;
  take_samples(t, night, &samples, &events->transit);
  const Crossings c = find_crossings(t, samples, horizon);
  events->rise = c.first_up;
  events->set = c.first_down;
  const bool crosses = event_happens(c.first_up) || event_happens(c.first_down);
  events->always_up = !crosses && c.starts_up;
  events->never_up = !crosses && !c.starts_up;
  events->transit_altitude = event_happens(events->transit) ? sight(t, events->transit, horizon).altitude : 0.0;
}

bool within_series_years(const NightWindow& night) { return std::fabs(night.start - ERFA_DJ00) <= ERFA_DJM; }

// The phase angle of a body (radians): Sun - body - Earth.
double phase_angle(int body, double jd) {
  double body_p[3], sun_p[3];
  astrometric_position(body, jd + tt_minus_ut_days, body_p);
  astrometric_position(body_sun, jd + tt_minus_ut_days, sun_p);
  double from_sun[3];
  eraPmp(body_p, sun_p, from_sun);
  return eraSepp(from_sun, body_p);
}

// A star's track: its apparent direction of date, fixed through the night.
const Track& star_track(double right_ascension, double declination, const NightWindow& night) {
  make_frame(night);
  static Track star;
  star.fixed = 1;
  star.is_moon = 0;
  double j2000[3];
  eraS2c(right_ascension / degrees_per_radian, declination / degrees_per_radian, j2000);
  aberrate(j2000);
  eraRxp(frame.rotation, j2000, star.place[0]);
  return star;
}

}  // namespace

void star_events(double right_ascension, double declination, const NightWindow& night, RiseSet* events) {
  events_of_track(star_track(right_ascension, declination, night), night, point_horizon, events);
}

void star_sighting(double right_ascension, double declination, const NightWindow& night, double jd, double* altitude,
                   double* azimuth) {
  const Track& t = star_track(right_ascension, declination, night);
  const Sighting seen = sight(t, jd, point_horizon);
  *altitude = seen.altitude;
  // The azimuth from the hour angle and the declination of date.
  double direction[3] = {t.place[0][0], t.place[0][1], t.place[0][2]};
  double ra = 0.0, dec = 0.0;
  eraC2s(direction, &ra, &dec);
  const double h = seen.hour_angle;
  const double north = frame.cos_latitude * std::sin(dec) - frame.sin_latitude * std::cos(dec) * std::cos(h);
  const double east = -std::cos(dec) * std::sin(h);
  *azimuth = eraAnp(std::atan2(east, north)) * degrees_per_radian;
}

int body_events(int body, const NightWindow& night, RiseSet* events) {
  if (!within_series_years(night)) return 0;
  make_frame(night);
  events_of_track(body_track(body, night), night, body == body_sun ? sun_horizon : point_horizon, events);
  return 1;
}

int sun_night(const NightWindow& night, SunNight* sun) {
  if (!within_series_years(night)) return 0;
  make_frame(night);
  const Track& t = body_track(body_sun, night);
  Samples samples;
  double transit = no_event;
  take_samples(t, night, &samples, &transit);
  const Crossings horizon = find_crossings(t, samples, sun_horizon);
  double dusks[3], dawns[3];
  for (int k = 0; k < 3; ++k) {
    const Crossings c = find_crossings(t, samples, twilight_depths[k]);
    dusks[k] = c.first_down;
    dawns[k] = c.last_up;
  }
  sun->set = horizon.first_down;
  sun->rise = horizon.last_up;
  sun->civil_dusk = dusks[0];
  sun->nautical_dusk = dusks[1];
  sun->astronomical_dusk = dusks[2];
  sun->astronomical_dawn = dawns[2];
  sun->nautical_dawn = dawns[1];
  sun->civil_dawn = dawns[0];
  const bool crosses = event_happens(horizon.first_up) || event_happens(horizon.first_down);
  sun->always_up = !crosses && horizon.starts_up;
  sun->never_up = !crosses && !horizon.starts_up;
  return 1;
}

double moon_illuminated_fraction(double jd) {
  if (std::fabs(jd - ERFA_DJ00) > ERFA_DJM) return 0.0;
  return 0.5 * (1.0 + std::cos(phase_angle(body_moon, jd)));
}

double body_magnitude(int body, double jd) {
  if (std::fabs(jd - ERFA_DJ00) > ERFA_DJM) return 0.0;
  if (body == body_sun) return -26.74;
  if (body == body_moon) {
    // Allen's law of the Moon's brightness with its phase angle i (degrees).
    const double i = phase_angle(body_moon, jd) * degrees_per_radian;
    return -12.73 + 0.026 * i + 4.0e-9 * i * i * i * i;
  }
  double planet[3], sun[3];
  astrometric_position(body, jd + tt_minus_ut_days, planet);
  astrometric_position(body_sun, jd + tt_minus_ut_days, sun);
  return planet_magnitude(body, planet, sun);
}

int body_j2000_place(int body, double jd, double* right_ascension, double* declination) {
  if (std::fabs(jd - ERFA_DJ00) > ERFA_DJM) return 0;
  double p[3];
  astrometric_position(body, jd + tt_minus_ut_days, p);
  double ra = 0.0, dec = 0.0;
  eraC2s(p, &ra, &dec);
  *right_ascension = eraAnp(ra) * degrees_per_radian;
  *declination = dec * degrees_per_radian;
  return 1;
}
