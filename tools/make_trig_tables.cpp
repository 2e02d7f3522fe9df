// Writes the sine table "stav.dat" and the arcsine table "astav.dat".
//
// stav.dat:  9010 little-endian 16-bit entries; entry k (0..9000) is
//            32514 * sin(k / 100 degrees) rounded to the nearest integer;
//            entries 9001..9009 are never read and hold the value of 9000.
// astav.dat: 16400 little-endian 16-bit entries; entry k is
//            100 * asin(min(2k / 32514, 1)) in degrees, rounded to the nearest.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "sky/trig.h"

namespace {

int16_t sine_entry(int k) {
  int angle = k > 9000 ? 9000 : k;
  return static_cast<int16_t>(std::lround(trig_unit * std::sin(angle / 100.0 * M_PI / 180.0)));
}

int16_t arcsine_entry(int k) {
  double x = std::fmin(2.0 * k / trig_unit, 1.0);
  return static_cast<int16_t>(std::lround(100.0 * std::asin(x) * 180.0 / M_PI));
}

bool write_words(const std::string& path, const std::vector<int16_t>& words) {
  std::vector<uint8_t> bytes;
  for (int16_t w : words) append_word(bytes, static_cast<uint16_t>(w));
  return write_file_bytes(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_trig_tables OUTPUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  std::vector<int16_t> sine, arcsine;
  for (int k = 0; k < sine_entries; ++k) sine.push_back(sine_entry(k));
  for (int k = 0; k < arcsine_entries; ++k) arcsine.push_back(arcsine_entry(k));
  if (!write_words(dir + "/stav.dat", sine) || !write_words(dir + "/astav.dat", arcsine)) {
    std::fprintf(stderr, "make_trig_tables: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
