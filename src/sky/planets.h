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
extern uint8_t planets_on;  // 1 when the bodies were asked for (--planets), else 0
extern BodyTable Bodies;
extern int16_t moon_cos_elongation;  // trig_units: cosine of the Sun-Moon angle, -32514..32514
// The screen direction from the Moon towards the Sun as a unit vector; both 0 when it has none.
extern int16_t moon_sun_right;  // trig_units, rightwards (rising azimuth), -32514..32514
extern int16_t moon_sun_up;     // trig_units, upwards (rising altitude), -32514..32514
extern const char* const body_names[body_count];

// Places the bodies for julian_day at latitude and the local sidereal time v
// (centidegrees) of the pass; compute_sky calls it after the catalogue.
void compute_planets(uint16_t v);
// The catalogue entry (centidegrees) of a direction in the J2000 frame, rounded as the catalogue's.
void catalogue_place(const double direction[3], int16_t* declination, uint16_t* right_ascension);
// The visual magnitude of planet body (first_planet..) from its and the Sun's geocentric positions (au).
double planet_magnitude(int body, const double planet[3], const double sun[3]);
