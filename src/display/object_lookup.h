// The objects of the sky by the names people use for them, and the name each
// is shown by: the stars by their Italian or IAU names, their Bayer
// designations in Latin or abbreviated ("alfa Orionis", "alf Ori"), their
// Flamsteed numbers ("61 Cyg") and Hipparcos numbers ("HIP 27989"); the
// constellations by their Italian, Latin, English names and abbreviations;
// the Messier objects by number and common name; the Sun, the Moon and the
// planets in Italian and English. Names are compared without regard to case,
// with a hyphen or a run of blanks as one space and apostrophes and dots
// dropped; callers fold accented letters first. The lookups read "nomi.dat"
// (load_names).
#pragma once
#include <cstdint>

// What an object is.
constexpr uint8_t object_none = 0;
constexpr uint8_t object_star = 1;           // index: the star, 0..star_count - 1
constexpr uint8_t object_messier = 2;        // index: 0..109 for M1..M110
constexpr uint8_t object_constellation = 3;  // index: 0..87, the order of the IAU abbreviations
constexpr uint8_t object_body = 4;           // index: body_sun..body_count - 1

struct SkyObject {
  uint8_t kind;   // object_none..object_body
  int16_t index;  // as the kind says
};

constexpr int object_name_bytes = 40;  // the longest shown name and its terminating zero
constexpr int near_name_total = 3;

// The object a name stands for; kind object_none when no object has that name.
SkyObject find_object(const char* text);
// Up to three names of objects that come near the text, the nearest first;
// returns how many, 0..3. Each of names has room for object_name_bytes.
int near_names(const char* text, char names[near_name_total][object_name_bytes]);
// The name an object is shown by: the Italian form where there is one, the
// IAU name, else a star's designation ("alfa Orionis", "61 Cygni", "HIP 1234");
// a Messier object's common name, else its number.
void object_name(const SkyObject& object, char name[object_name_bytes]);
// A star's Bayer designation ("alfa Orionis", "alfa 1 Centauri"), else its
// Flamsteed one ("61 Cygni"), else "HIP n".
void star_designation(int star, char name[object_name_bytes]);
// The catalogue entry that stands for an object that is not a body: the star,
// the Messier object or the constellation's label anchor; -1 for a body.
int object_entry(const SkyObject& object);
// The object of a catalogue entry: a star or a Messier object; kind object_none for any other.
SkyObject object_of_entry(int entry);
// The Messier object's common name, its Italian one first; "" when it has none.
const char* messier_common_name(int messier);
