// The night's almanac: when the Sun, the Moon, the planets and any star rise,
// culminate and set over the place, and the Sun's twilights, from ERFA's
// series at full precision (the Earth by eraEpv00, the planets by eraPlan94,
// the Moon by eraMoon98), seen from the observer's place, with light time,
// aberration, and the precession and nutation of the date.
//
// Rise and set follow the conventions of the US Naval Observatory's tables:
// the upper limb on the horizon with 34' of refraction, that is the Sun's
// centre at -0.8333 degrees, the Moon's centre at -(34' + its semidiameter),
// a star's or a planet's at -0.5667 degrees; transit is the upper
// culmination; the twilights end with the Sun's centre at -6, -12 and -18
// degrees. The night of a date runs from 12:00 local time of that date to
// 12:00 of the next day, in the zone in use: time_zone hours, or while a
// place's zone is followed, the offsets in force there.
#pragma once
#include <cstdint>

#include "sky/ephemeris.h"
#include "sky/nights.h"

// An event time that the night does not hold.
constexpr double no_event = -1.0;

// One object's events within a night. An event that does not happen within
// the window is no_event; an object that never crosses the horizon that night
// is always up or never up, and then neither rises nor sets.
struct RiseSet {
  double rise;              // days, UT, or no_event
  double transit;           // days, UT, the upper culmination, or no_event
  double set;               // days, UT, or no_event
  double transit_altitude;  // degrees, true (no refraction), topocentric, at transit; 0 without one
  uint8_t always_up;        // 1 when above its horizon the whole night, else 0
  uint8_t never_up;         // 1 when below its horizon the whole night, else 0
};

// The Sun's night: sunset, the three dusks, the three dawns, sunrise. A dusk
// is the first time the Sun's centre goes down through its altitude, a dawn
// the last time it comes up through it.
struct SunNight {
  double set;                // days, UT, or no_event
  double civil_dusk;         // -6 degrees
  double nautical_dusk;      // -12 degrees
  double astronomical_dusk;  // -18 degrees
  double astronomical_dawn;
  double nautical_dawn;
  double civil_dawn;
  double rise;
  uint8_t always_up;  // 1 when the Sun neither sets nor rises and stays up
  uint8_t never_up;   // 1 when the Sun neither rises nor sets and stays down
};

// Whether an event time is one the night holds.
inline int event_happens(double t) { return t != no_event; }

// A star's events over the place (latitude, longitude globals).
//   Given:    right_ascension, declination  degrees, J2000 (0..360, -90..90)
//             night                         the window
//   Returned: events
void star_events(double right_ascension, double declination, const NightWindow& night, RiseSet* events);

// Where a star stands over the place at an instant of the night.
//   Given:    right_ascension, declination  degrees, J2000
//             night                         the window whose frame of date is used
//             jd                            days, UT
//   Returned: altitude  degrees, true (no refraction)
//             azimuth   degrees from north through east, 0..360
void star_sighting(double right_ascension, double declination, const NightWindow& night, double jd, double* altitude,
                   double* azimuth);

// A body's events over the place.
//   Given:    body   body_sun..body_count - 1 (ephemeris.h)
//             night  the window
//   Returned: events; 1, or 0 (and nothing written) outside the years 1000..3000
int body_events(int body, const NightWindow& night, RiseSet* events);

// The Sun's set, twilights and rise over the place.
//   Returned: sun; 1, or 0 (and nothing written) outside the years 1000..3000
int sun_night(const NightWindow& night, SunNight* sun);

// The lit fraction of the Moon's disc as seen from the Earth's centre.
//   Given:    jd  days, UT
//   Returned:     0..1; 0 outside the years 1000..3000
double moon_illuminated_fraction(double jd);

// A body's visual magnitude: the Moon's by its phase, the planets' by the
// Almanac's formulas; the Sun -26.74.
//   Given:    body  body_sun..body_count - 1;  jd  days, UT
//   Returned:       magnitude; 0 outside the years 1000..3000
double body_magnitude(int body, double jd);

// A body's geocentric place among the stars, in the catalogue's frame.
//   Given:    body  body_sun..body_count - 1;  jd  days, UT
//   Returned: right_ascension, declination  degrees, J2000 astrometric
//             1, or 0 (and nothing written) outside the years 1000..3000
int body_j2000_place(int body, double jd, double* right_ascension, double* declination);
