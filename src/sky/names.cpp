/*
 * Loads the name table and finds names in it by linear scan. Records are stored in Names as they
 * are checked, but name_count stays 0 until the designations after them are read too, so a failed
 * load leaves nothing to find.
 */
#include "sky/names.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "sky/catalogue.h"
#include "sky/designations.h"
#include "state/name_folding.h"

NameTable Names;
int16_t name_count = 0;
uint16_t names_loads = 0;

namespace {

uint16_t little_word(const uint8_t* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }

bool sound_record(const uint8_t* r) {
  // The terminating zero must lie within the field, because find_name hands the text on as a bare
  // pointer.
  return little_word(r) < catalogue_entries && r[2] <= name_messier_common && r[3] != 0 &&
         std::memchr(r + 3, 0, name_text_bytes) != nullptr;
}

}  // namespace

int load_names() {
  name_count = 0;
  // Counted before the file is opened, since a failed load empties the table too.
  ++names_loads;
  std::FILE* f = open_regular_file(names_file_name);
  if (!f) return 0;
  uint8_t count_bytes[2];
  bool sound = std::fread(count_bytes, 1, 2, f) == 2 && little_word(count_bytes) <= name_capacity;
  const int count = sound ? little_word(count_bytes) : 0;
  for (int i = 0; sound && i < count; ++i) {
    uint8_t r[name_record_bytes];
    sound = std::fread(r, 1, name_record_bytes, f) == name_record_bytes && sound_record(r);
    if (!sound) break;
    Names.entry[i] = little_word(r);
    Names.kind[i] = r[2];
    std::memcpy(Names.text[i], r + 3, name_text_bytes);
  }
  sound = sound && read_designations(f);
  std::fclose(f);
  name_count = static_cast<int16_t>(sound ? count : 0);
  return sound ? 1 : 0;
}

int find_name(const char* text) {
  const std::string key = fold_name(text);
  for (int i = 0; i < name_count; ++i) {
    // When several names fold alike, the first record wins.
    if (fold_name(Names.text[i]) == key) return i;
  }
  return -1;
}
