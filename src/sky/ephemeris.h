// Geocentric positions of the Sun, the Moon and the five bright planets from
// ERFA's series.
#pragma once

constexpr int body_count = 7;
constexpr int body_sun = 0;
constexpr int body_moon = 1;
constexpr int first_planet = 2;  // Mercury, Venus, Mars, Jupiter, Saturn follow in that order

// Fills positions with the geocentric position (au) of each body in the
// J2000 equatorial frame, the planets as seen across their light time, for
// tt (Julian Day, Terrestrial Time). Returns 1 when placed, 0 when the
// instant lies outside the years 1000..3000 the planetary series hold for.
int geocentric_positions(double tt, double positions[body_count][3]);
