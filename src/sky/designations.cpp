/*
 * Fills the star, constellation and Messier tables from an open stream that holds them one after
 * another as fixed-size records with little-endian numbers. Each record is checked before it is
 * stored, and the first bad one ends the reading. Afterwards star_of_entry links a catalogue entry
 * to its row in the star table, relying on the stars being consecutive entries.
 */
#include "sky/designations.h"

#include <cstring>

#include "sky/catalogue.h"

StarTable Stars;
ConstellationTable Constellations;
MessierTable MessierObjects;
uint16_t first_star_entry = 0;
int16_t star_count = 0;

namespace {

// Low byte first, whatever the machine's own order: 0x34, 0x12 gives 0x1234.
uint16_t word_at(const uint8_t* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }
int16_t signed_word_at(const uint8_t* b) { return static_cast<int16_t>(word_at(b)); }
uint32_t long_at(const uint8_t* b) { return word_at(b) | static_cast<uint32_t>(word_at(b + 2)) << 16; }

bool read_bytes(std::FILE* f, uint8_t* to, size_t n) { return std::fread(to, 1, n, f) == n; }

// A zero-padded text of a record: not empty, and ended within its field.
bool padded_text(const uint8_t* field, int bytes) { return field[0] != 0 && std::memchr(field, 0, bytes) != nullptr; }

bool read_stars(std::FILE* f) {
  uint8_t head[4];
  if (!read_bytes(f, head, sizeof head)) return false;
  const int first = word_at(head), count = word_at(head + 2);
  // The sum is taken in int, so it cannot wrap at 16 bits and slip under the limit.
  if (count > star_capacity || first + count > catalogue_entries) return false;
  for (int i = 0; i < count; ++i) {
    uint8_t r[star_record_bytes];
    if (!read_bytes(f, r, sizeof r)) return false;
    if (r[6] > greek_letter_total || (r[9] >= constellation_total && r[9] != no_constellation)) return false;
    Stars.hip[i] = long_at(r);
    Stars.magnitude[i] = signed_word_at(r + 4);
    Stars.greek[i] = r[6];
    Stars.greek_index[i] = r[7];
    Stars.flamsteed[i] = r[8];
    Stars.constellation[i] = r[9];
  }
  // Set only after all records have passed, so a failed read leaves the count at 0.
  first_star_entry = static_cast<uint16_t>(first);
  star_count = static_cast<int16_t>(count);
  return true;
}

bool read_constellations(std::FILE* f) {
  for (int i = 0; i < constellation_total; ++i) {
    uint8_t r[constellation_record_bytes];
    // The texts must end within their fields because they are copied with their padding and no
    // terminator is added.
    if (!read_bytes(f, r, sizeof r) || word_at(r) >= catalogue_entries || !padded_text(r + 2, abbreviation_bytes) ||
        !padded_text(r + 2 + abbreviation_bytes, genitive_bytes))
      return false;
    Constellations.anchor[i] = word_at(r);
    std::memcpy(Constellations.abbreviation[i], r + 2, abbreviation_bytes);
    std::memcpy(Constellations.genitive[i], r + 2 + abbreviation_bytes, genitive_bytes);
  }
  return true;
}

bool read_messier(std::FILE* f) {
  for (int i = 0; i < messier_total; ++i) {
    uint8_t r[messier_record_bytes];
    if (!read_bytes(f, r, sizeof r) || word_at(r) >= catalogue_entries || r[2] == 0 || r[2] > messier_kind_last)
      return false;
    MessierObjects.entry[i] = word_at(r);
    MessierObjects.kind[i] = r[2];
    MessierObjects.magnitude[i] = signed_word_at(r + 3);
  }
  return true;
}

}  // namespace

int read_designations(std::FILE* f) {
  star_count = 0;
  // The stream must end right after the last Messier record; one extra byte fails the whole read.
  const bool sound = read_stars(f) && read_constellations(f) && read_messier(f) && std::fgetc(f) == EOF;
  // The stars may have been read before a later table failed; with a count of 0, star_of_entry
  // finds none.
  if (!sound) star_count = 0;
  return sound ? 1 : 0;
}

int star_of_entry(int entry) {
  // With first_star_entry 100 and 50 stars, entry 149 gives 49, while 99 and 150 give -1.
  const int star = entry - first_star_entry;
  return star >= 0 && star < star_count ? star : -1;
}
