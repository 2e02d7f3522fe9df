#include "sky/catalogue.h"

#include <cstdio>

#include "platform/files.h"
#include "shared/data_streams.h"

CatalogueTable Catalogue;
int16_t catalogue_count = 0;

// A byte asked for past the end reads as 0xFF and tells a short file from a whole one.
int load_catalogue() {
  catalogue_count = catalogue_entries;
  bool short_read = stell_file == nullptr;
  for (int i = 0; i < catalogue_count; ++i)
    Catalogue.declination[i] = static_cast<int16_t>(next_word_or_missing(stell_file, &short_read));
  for (int i = 0; i < catalogue_count; ++i)
    Catalogue.right_ascension[i] = next_word_or_missing(stell_file, &short_read);
  for (int i = 0; i < catalogue_count; ++i) Catalogue.object_code[i] = next_byte_or_missing(stell_file, &short_read);
  const int whole = !short_read && !std::ferror(stell_file) ? 1 : 0;
  if (!whole) note_faulty_data_file("stell.dat");
  if (stell_file) std::fclose(stell_file);
  stell_file = nullptr;
  return whole;
}
