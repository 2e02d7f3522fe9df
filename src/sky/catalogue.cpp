#include "sky/catalogue.h"

#include <cstdio>

#include "shared/data_streams.h"

CatalogueTable Catalogue;
int16_t catalogue_count = 0;

namespace {

constexpr uint8_t end_of_file_byte = 0xFF;

// One byte of the catalogue stream; past the end of the file it reads as 0xFF.
// The stream is the program's alone, so the byte is read without the lock.
uint8_t next_byte() {
  int c = stell_file ? getc_unlocked(stell_file) : EOF;
  return c == EOF ? end_of_file_byte : static_cast<uint8_t>(c);
}

// A little-endian word, low byte first.
uint16_t next_word() {
  uint8_t low = next_byte();
  uint8_t high = next_byte();
  return static_cast<uint16_t>(low | (high << 8));
}

}  // namespace

// A byte asked for past the end sets the stream's end-of-file mark, so the
// mark tells a short file from a whole one.
int load_catalogue() {
  catalogue_count = catalogue_entries;
  for (int i = 0; i < catalogue_count; ++i) Catalogue.declination[i] = static_cast<int16_t>(next_word());
  for (int i = 0; i < catalogue_count; ++i) Catalogue.right_ascension[i] = next_word();
  for (int i = 0; i < catalogue_count; ++i) Catalogue.object_code[i] = next_byte();
  const int whole = stell_file && !std::feof(stell_file) && !std::ferror(stell_file) ? 1 : 0;
  if (stell_file) std::fclose(stell_file);
  stell_file = nullptr;
  return whole;
}
