#include "sky/trig.h"

#include <cstdio>

#include "data_files.h"
#include "platform/files.h"

int16_t sine_table[sine_entries];
int16_t arcsine_table[arcsine_entries];

namespace {

// Reads the table's words, low byte first; a byte that cannot be read counts
// as 0xFF, so a missing file gives entries of -1. Returns 1 when every byte
// was there.
int load_table(const char* name, int16_t* table, int entries) {
  std::FILE* f = open_data_file(name);
  bool short_read = f == nullptr;
  for (int k = 0; k < entries; ++k) table[k] = static_cast<int16_t>(next_word_or_missing(f, &short_read));
  if (f) std::fclose(f);
  if (short_read && f) note_short_data_file(name);
  return short_read ? 0 : 1;
}

}  // namespace

int load_trig_tables() {
  int sine_whole = load_table(sine_file_name, sine_table, sine_entries);
  int arcsine_whole = load_table(arcsine_file_name, arcsine_table, arcsine_entries);
  return sine_whole && arcsine_whole ? 1 : 0;
}
