// The names of catalogue entries, read from "nomi.dat": the bright stars'
// names the sky can show beside them, and the names a picture can be aimed at
// (stars, constellations, Messier objects).
//
// "nomi.dat": a 16-bit little-endian count, then that many records of
// name_record_bytes: the entry's catalogue index (16-bit little-endian), the
// kind of name, and the name in ASCII, zero-padded. The drawn star names come
// first, brightest star first. The stars' designations follow (designations.h).
#pragma once
#include <cstdint>

#include "data_files.h"

constexpr int name_capacity = 1024;
constexpr int name_text_bytes = 25;  // the longest name and its terminating zero
constexpr int name_record_bytes = 3 + name_text_bytes;

// What a name stands for.
constexpr uint8_t name_drawn_star = 0;           // a star's name shown beside it (Italian form where common)
constexpr uint8_t name_other_star = 1;           // another name of a drawn star (the IAU form), looked up only
constexpr uint8_t name_constellation = 2;        // an Italian constellation name: the entry is its label anchor
constexpr uint8_t name_messier = 3;              // "M1".."M110"
constexpr uint8_t name_constellation_other = 4;  // a constellation's Latin, English or other Italian name
constexpr uint8_t name_messier_common = 5;       // a Messier object's common name, the Italian one first

struct NameTable {
  uint16_t entry[name_capacity];  // catalogue index, 0..catalogue_entries - 1
  uint8_t kind[name_capacity];    // name_drawn_star..name_messier_common
  char text[name_capacity][name_text_bytes];
};

// ---- names ----
extern NameTable Names;
extern int16_t name_count;    // records read, 0..1024
extern uint16_t names_loads;  // times load_names has run, wrapping; what was made from the table is stale when it moves

// Reads "nomi.dat" from the current folder. 1 when it is whole and every
// record is sound (a known kind, a terminated name, an index in the catalogue),
// else 0 with name_count 0.
int load_names();
// The record whose name is text, both folded as names are (fold_name); -1 when none.
int find_name(const char* text);
