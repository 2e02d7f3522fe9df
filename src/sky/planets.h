// The Sun, the Moon and the five bright planets among the stars, on request.
// Their places for the current instant are brought to the catalogue's own
// frame (J2000 right ascension and declination in centidegrees) and go through
// the same horizontal transform as a catalogue entry, so that they stand where
// this sky puts the stars around them.
#pragma once
#include <cstdint>

#include "sky/ephemeris.h"

// Each body as a catalogue entry, and where the transform put it.
struct BodyTable {
  int16_t declination[body_count];       // centidegrees, J2000, -9000..9000
  uint16_t right_ascension[body_count];  // centidegrees, J2000, 0..35999
  uint8_t above[body_count];             // 1 when above the horizon cut, else 0
  int16_t altitude[body_count];          // centidegrees, about 370..9000, while above
  uint16_t azimuth[body_count];          // centidegrees from north through east, 0..35999, while above
  uint8_t star_code[body_count];         // the planets' glyph class by magnitude, 0..12
};

// ---- bodies ----
extern bool planets_on;  // true when the bodies were asked for (--planets)
extern BodyTable Bodies;
extern int16_t moon_cos_elongation;  // trig_units: cosine of the Sun-Moon angle, -32514..32514
// The screen direction from the Moon towards the Sun as a unit vector; both 0 when it has none.
extern int16_t moon_sun_right;  // trig_units, rightwards (rising azimuth), -32514..32514
extern int16_t moon_sun_up;     // trig_units, upwards (rising altitude), -32514..32514
extern const char* const body_names[body_count];

// The bodies of a pass; compute_sky calls it after the catalogue.
//   Given:    v           local sidereal time of the pass, centidegrees, 0..36000
//             julian_day, latitude and the latitude terms of the pass (globals)
//   Returned: Bodies      (global) each body as a catalogue entry and where
//                         horizontal_position puts it
//             moon_cos_elongation, moon_sun_right, moon_sun_up  (globals)
//             every body hidden and the three 0 when the ephemeris places nothing
void compute_planets(uint16_t v);

// The frame the bodies' places are given in: J2000 (the catalogue's), or with
// a precise sky the true equator and equinox of date.
//   Given:    rotation  from J2000 to the frame of date
void set_frame_of_date(const double rotation[3][3]);

// The catalogue entry of a direction, rounded as the catalogue's are.
//   Given:    direction        J2000 equatorial vector, any length but 0
//   Returned: declination      centidegrees, -9000..9000, to the nearest
//             right_ascension  centidegrees, 0..35999, to the nearest
void catalogue_place(const double direction[3], int16_t* declination, uint16_t* right_ascension);

// The visual magnitude of a planet, by the formulas the Astronomical Almanac
// has used since 1984 (Meeus, Astronomical Algorithms, chapter 40), the phase
// angle standing for Saturn's difference of longitudes.
//   Given:    body    first_planet..body_count - 1
//             planet  its geocentric J2000 position, au
//             sun     the Sun's geocentric J2000 position, au
//   Returned:         magnitude
double planet_magnitude(int body, const double planet[3], const double sun[3]);
