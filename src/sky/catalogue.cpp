#include "sky/catalogue.h"

#include <cstdio>

#include "platform/files.h"
#include "shared/data_streams.h"

CatalogueTable Catalogue;
int16_t catalogue_count = 0;

void load_catalogue() {
  catalogue_count = catalogue_entries;
  for (int i = 0; i < catalogue_count; ++i)
    Catalogue.declination[i] = static_cast<int16_t>(next_word_or_missing(stell_file));
  for (int i = 0; i < catalogue_count; ++i) Catalogue.right_ascension[i] = next_word_or_missing(stell_file);
  for (int i = 0; i < catalogue_count; ++i) Catalogue.object_code[i] = next_byte_or_missing(stell_file);
  if (stell_file) std::fclose(stell_file);
  stell_file = nullptr;
}
