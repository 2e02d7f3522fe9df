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

// ---- catalogue ----
extern CatalogueTable Catalogue;
extern int16_t catalogue_count;  // entries filled, 8173 after loading

// Reads the catalogue from stell_file and closes it. Bytes past the file's end
// read as 0xFF. Returns 1 when the file held every byte, else 0.
int load_catalogue();
