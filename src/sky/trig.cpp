#include "sky/trig.h"

#include <cstdio>

#include "platform/files.h"

int16_t sine_table[sine_entries];
int16_t arcsine_table[arcsine_entries];

namespace {

constexpr int end_of_file_byte = 0xFF;

// Reads the table's words byte by byte, low byte first; a byte that cannot be
// read counts as 0xFF, so a missing file gives entries of -1. Returns 1 when
// every byte was there. The file is the program's alone, so it is read
// without the stream's lock.
int load_table(const char* name, int16_t* table, int entries) {
  std::FILE* f = open_regular_file(name);
  int whole = f ? 1 : 0;
  for (int k = 0; k < entries; ++k) {
    int low = f ? getc_unlocked(f) : EOF;
    int high = f ? getc_unlocked(f) : EOF;
    if (high == EOF) whole = 0;
    uint8_t lo = static_cast<uint8_t>(low == EOF ? end_of_file_byte : low);
    uint8_t hi = static_cast<uint8_t>(high == EOF ? end_of_file_byte : high);
    table[k] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  if (f) std::fclose(f);
  return whole;
}

}  // namespace

int load_trig_tables() {
  int sine_whole = load_table("stav.dat", sine_table, sine_entries);
  int arcsine_whole = load_table("astav.dat", arcsine_table, arcsine_entries);
  return sine_whole && arcsine_whole ? 1 : 0;
}
