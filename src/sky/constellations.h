// The constellation a direction lies in, by the IAU's boundaries of 1930: arcs
// of right ascension and declination of the equinox of B1875.0, which the
// table of Roman (1987) lists as zones of declination and right ascension. A
// J2000 direction is precessed to B1875.0 and the first zone that holds it,
// from the north down, names its constellation.
#pragma once
#include <cstdint>

constexpr int constellation_count = 88;

// The IAU's three-letter abbreviations, in the order of their Latin names ("And" .. "Vul").
extern const char* const constellation_abbreviations[constellation_count];

// The constellation of a direction.
//   Given:    right_ascension  degrees, J2000, any (taken modulo 360)
//             declination      degrees, J2000, -90..90
//   Returned:                  its index in constellation_abbreviations, 0..87
int constellation_of(double right_ascension, double declination);

// The same as its abbreviation ("Ori").
const char* constellation_abbreviation(double right_ascension, double declination);
