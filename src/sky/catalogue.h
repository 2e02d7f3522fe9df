// The star catalogue "stell.dat": constellation-figure vertices, stars,
// Messier objects and label anchors, in catalogue order.
#pragma once
#include <cstdint>

constexpr int catalogue_capacity = 8250;
constexpr int16_t catalogue_entries = 8173;  // entries in "stell.dat"

// The catalogue as three parallel arrays; entry i is element i of each.
struct CatalogueTable {
  int16_t declination[catalogue_capacity];       // centidegrees, -9000..9000
  uint16_t right_ascension[catalogue_capacity];  // centidegrees, 0..35999
  uint8_t object_code[catalogue_capacity];       // what the entry is, 0..255
};

// Upper magnitude bounds (exclusive) of star classes 0 to 11; class 12 takes
// the rest, down to the catalogue's limit near magnitude 6.3. Class 0 is the
// first-magnitude stars, drawn with arms. The classes below it step by about
// 0.4 magnitudes, which matches the steps of the grey ramp the stars are
// drawn with (each slot shows roughly 1.5 times the light of the next
// dimmer one), so the brightness on the screen follows the sky's.
inline constexpr double star_class_limits[12] = {1.5, 2.0, 2.5, 2.9, 3.3, 3.7, 4.1, 4.5, 4.9, 5.3, 5.7, 6.0};

// The star class, and so the object code, 0..12, of a magnitude.
constexpr uint8_t magnitude_class(double magnitude) {
  uint8_t c = 0;
  while (c < 12 && magnitude >= star_class_limits[c]) ++c;
  return c;
}

// ---- catalogue ----
extern CatalogueTable Catalogue;
extern int16_t catalogue_count;  // entries filled, 8173 after loading

// Reads the catalogue from "stell.dat" in the current folder. Bytes past the
// file's end, or all of them without the file, read as 0xFF. Returns 1 when the file held every byte, else 0.
int load_catalogue();
