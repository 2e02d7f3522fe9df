#include "sky/catalogue.h"

#include <cstdio>

#include "data_files.h"
#include "platform/files.h"

CatalogueTable Catalogue;
int16_t catalogue_count = 0;

// A byte asked for past the end reads as 0xFF and tells a short file from a whole one.
int load_catalogue() {
  std::FILE* file = open_data_file(catalogue_file_name);
  catalogue_count = catalogue_entries;
  bool short_read = file == nullptr;
  for (int i = 0; i < catalogue_count; ++i)
    Catalogue.declination[i] = static_cast<int16_t>(next_word_or_missing(file, &short_read));
  for (int i = 0; i < catalogue_count; ++i) Catalogue.right_ascension[i] = next_word_or_missing(file, &short_read);
  for (int i = 0; i < catalogue_count; ++i) Catalogue.object_code[i] = next_byte_or_missing(file, &short_read);
  if (!file) return 0;
  const int whole = !short_read && !std::ferror(file) ? 1 : 0;
  if (!whole) note_short_data_file(catalogue_file_name);
  std::fclose(file);
  return whole;
}
