#include "sky/trig.h"

#include <cstdio>

#include "platform/files.h"
#include "shared/numbers.h"

int16_t sine_table[sine_entries];
int16_t arcsine_table[arcsine_entries];

namespace {

constexpr int end_of_file_byte = 0xFF;

// Reads the table's words byte by byte, low byte first; a byte that cannot be
// read counts as 0xFF, so a missing file gives entries of -1. Returns 1 when
// every byte was there.
int load_table(const char* name, int16_t* table, int entries) {
  std::FILE* f = open_regular_file(name);
  int whole = f ? 1 : 0;
  for (int k = 0; k < entries; ++k) {
    int low = f ? std::fgetc(f) : EOF;
    int high = f ? std::fgetc(f) : EOF;
    if (high == EOF) whole = 0;
    uint8_t lo = static_cast<uint8_t>(low == EOF ? end_of_file_byte : low);
    uint8_t hi = static_cast<uint8_t>(high == EOF ? end_of_file_byte : high);
    table[k] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  if (f) std::fclose(f);
  return whole;
}

// Brings any 16-bit angle into -18000..18000 so that a lookup stays inside the table.
int32_t fold_half_turn(int16_t a) { return wrap_half_turn(a); }

uint16_t magnitude(int16_t x) {
  return x < 0 ? static_cast<uint16_t>(-static_cast<int32_t>(x)) : static_cast<uint16_t>(x);
}

int16_t negate(int16_t v) { return static_cast<int16_t>(-v); }

}  // namespace

int load_trig_tables() {
  int sine_whole = load_table("stav.dat", sine_table, sine_entries);
  int arcsine_whole = load_table("astav.dat", arcsine_table, arcsine_entries);
  return sine_whole && arcsine_whole ? 1 : 0;
}

int16_t isin(int16_t a) {
  int32_t m = fold_half_turn(a);
  bool negative = m < 0;
  if (negative) m = -m;
  if (m > 9000) m = 18000 - m;
  return negative ? negate(sine_table[m]) : sine_table[m];
}

int16_t icos(int16_t a) {
  int32_t folded = fold_half_turn(a);
  int32_t m = 9000 - (folded < 0 ? -folded : folded);
  return m < 0 ? negate(sine_table[-m]) : sine_table[m];
}

int16_t iasin(int16_t x) {
  uint16_t k = static_cast<uint16_t>((magnitude(x) + 1) >> 1);
  return x < 0 ? negate(arcsine_table[k]) : arcsine_table[k];
}

int16_t iacos(int16_t x) {
  uint16_t k = static_cast<uint16_t>(magnitude(x) >> 1);
  int32_t angle = x < 0 ? 9000 + arcsine_table[k] : 9000 - arcsine_table[k];
  return static_cast<int16_t>(angle);
}

int16_t fx_product(int32_t p) {
  int16_t h = static_cast<int16_t>(p >> 15);
  return static_cast<int16_t>(h + 2 * (h >> 8));
}
