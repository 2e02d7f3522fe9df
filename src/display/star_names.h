// The names of catalogue entries, on request (--names, or the key N): the
// bright stars' names drawn beside them in a grey of their own, which the
// fading of the constellations leaves alone, and the names a picture can be
// aimed at (stars, constellations, Messier objects).
//
// "nomi.dat": a 16-bit little-endian count, then that many records of
// name_record_bytes: the entry's catalogue index (16-bit little-endian), the
// kind of name, and the name in ASCII, zero-padded. The drawn star names come
// first, brightest star first. The stars' designations follow (designations.h).
#pragma once
#include <cstdint>

#include "data_files.h"

constexpr uint8_t star_name_colour = 9;  // slot of the star names: a grey of the ramp that no effect changes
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
extern bool star_names_on;  // true while the names are shown (--names, then N in turn)
extern NameTable Names;
extern int16_t name_count;  // records read, 0..1024

// Reads "nomi.dat" from the current folder. 1 when it is whole and every
// record is sound (a known kind, a terminated name, an index in the catalogue),
// else 0 with name_count 0.
int load_names();
// The record whose name is text, both folded as names are (fold_name); -1 when none.
int find_name(const char* text);
// Draws the names of the stars that the current frame shows, where they fit.
void draw_star_names();
// Shows the names or hides them (N); the first showing reads "nomi.dat" when
// --names did not, and without the file shows none.
void toggle_star_names();
