// What "nomi.dat" holds after its name records: each star's Hipparcos number,
// magnitude and Bayer or Flamsteed designation, the constellations'
// abbreviations and Latin genitives, and the Messier objects' kinds and
// magnitudes. They serve looking objects up by name and saying what one is.
//
// After the name records, all little-endian:
//  - the stars: the catalogue entry of the first star (16 bits), the number of
//    stars (16 bits), then for each star, in catalogue order, star_record_bytes:
//    its Hipparcos number (32 bits), its magnitude in hundredths (signed 16
//    bits), its Greek letter (1..24 alfa..omega, 0 for none), the letter's
//    index (alfa 1 Centauri: 1; 0 for none), its Flamsteed number (0 for none)
//    and its constellation (0..87, no_constellation for none);
//  - the constellations, constellation_total records of constellation_record_bytes
//    in the order of their numbers: the entry of the name's label anchor (16
//    bits), the IAU abbreviation and the Latin genitive, zero-padded;
//  - the Messier objects M1..M110, messier_record_bytes each: the catalogue
//    entry (16 bits), the kind (messier_cluster..) and the magnitude in tenths
//    (signed 16 bits).
#pragma once
#include <cstdint>
#include <cstdio>

constexpr int star_capacity = 8250;
constexpr int star_record_bytes = 10;
constexpr int constellation_total = 88;
constexpr int abbreviation_bytes = 4;
constexpr int genitive_bytes = 24;
constexpr int constellation_record_bytes = 2 + abbreviation_bytes + genitive_bytes;
constexpr int messier_total = 110;
constexpr int messier_record_bytes = 5;
constexpr uint8_t no_constellation = 0xFF;
constexpr int greek_letter_total = 24;

// What a Messier object is.
constexpr uint8_t messier_globular = 1;    // globular cluster
constexpr uint8_t messier_open = 2;        // open cluster
constexpr uint8_t messier_galaxy = 3;      // galaxy
constexpr uint8_t messier_planetary = 4;   // planetary nebula
constexpr uint8_t messier_nebula = 5;      // diffuse or reflection nebula
constexpr uint8_t messier_remnant = 6;     // supernova remnant
constexpr uint8_t messier_star_group = 7;  // a few stars, a double or a star cloud
constexpr uint8_t messier_kind_last = messier_star_group;

struct StarTable {
  uint32_t hip[star_capacity];           // Hipparcos number, 1..120416
  int16_t magnitude[star_capacity];      // hundredths, -150..650
  uint8_t greek[star_capacity];          // 0, or 1..24: alfa..omega
  uint8_t greek_index[star_capacity];    // 0, or the letter's index 1..9
  uint8_t flamsteed[star_capacity];      // 0, or 1..255
  uint8_t constellation[star_capacity];  // 0..87, or no_constellation
};

struct ConstellationTable {
  uint16_t anchor[constellation_total];  // catalogue entry of the name's label anchor
  char abbreviation[constellation_total][abbreviation_bytes];
  char genitive[constellation_total][genitive_bytes];
};

struct MessierTable {
  uint16_t entry[messier_total];     // catalogue entry
  uint8_t kind[messier_total];       // messier_globular..messier_kind_last
  int16_t magnitude[messier_total];  // tenths
};

// ---- designations ----
extern StarTable Stars;
extern ConstellationTable Constellations;
extern MessierTable MessierObjects;
extern uint16_t first_star_entry;  // catalogue entry of star 0
extern int16_t star_count;         // stars described, 0..8250

// The three-letter abbreviations of the Greek letters ("alf", "bet", ...) and their Italian names.
inline constexpr const char* greek_abbreviations[greek_letter_total] = {
    "alf", "bet", "gam", "del", "eps", "zet", "eta", "tet", "iot", "kap", "lam", "mu",
    "nu",  "xi",  "omi", "pi",  "rho", "sig", "tau", "ups", "phi", "chi", "psi", "ome"};
inline constexpr const char* greek_italian_names[greek_letter_total] = {
    "alfa", "beta", "gamma",   "delta", "epsilon", "zeta",  "eta", "theta",   "iota", "kappa", "lambda", "mi",
    "ni",   "csi",  "omicron", "pi",    "rho",     "sigma", "tau", "upsilon", "phi",  "chi",   "psi",    "omega"};

// Reads the sections from f, which stands just after the name records; 1 when
// they are whole and sound and the file ends there, else 0 with star_count 0.
int read_designations(std::FILE* f);
// The star of a catalogue entry, 0..star_count - 1, or -1 for an entry that is no star.
int star_of_entry(int entry);
