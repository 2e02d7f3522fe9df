// Fixed-point trigonometry: sines in units of 1/32514, angles in centidegrees,
// from two tables loaded at start-up.
#pragma once
#include <cstdint>

#include "state/numbers.h"

constexpr int16_t trig_unit = 32514;  // the integer that stands for 1.0
constexpr int sine_entries = 9010;
constexpr int arcsine_entries = 16400;

// ---- tables ----
// Entry k (0..9000): sine of k centidegrees in trig_units, 32514 sin k rounded
// to the nearest; 9001..9009 loaded, never read.
extern int16_t sine_table[sine_entries];
// Entry k: arcsine of 2k / 32514 in centidegrees, rounded to the nearest; 9000 from entry 16257 on.
extern int16_t arcsine_table[arcsine_entries];

// Fills both tables from the files of the current folder.
//   Given:    "stav.dat", "astav.dat"  little-endian words, 18020 and 32800 bytes
//   Returned: sine_table, arcsine_table  (globals) every byte that cannot be read
//                                        (a short or missing file) taken as 0xFF
//             (value)  1 when both files held every byte, else 0 (the file is
//                      then noted as faulty_data_file)
[[nodiscard]] int load_trig_tables();
// The lookups below are defined here so that the per-entry transform inlines
// them: as calls into another file they took two fifths of a pass.

// The magnitude of x, exact also for -32768.
//   Given:    x  any
//   Returned:    |x|, 0..32768
inline uint16_t trig_magnitude(int16_t x) {
  return x < 0 ? static_cast<uint16_t>(-static_cast<int32_t>(x)) : static_cast<uint16_t>(x);
}

// -v, wrapped to 16 bits (-32768 stays as it is).
inline int16_t trig_negate(int16_t v) { return static_cast<int16_t>(-v); }

// The sine.
//   Given:    a  centidegrees, any: folded into -18000..18000 by one turn at most
//   Returned:    trig_units, -32514..32514, from sine_table
inline int16_t isin(int16_t a) {
  int32_t m = wrap_half_turn(a);
  bool negative = m < 0;
  if (negative) m = -m;
  if (m > 9000) m = 18000 - m;
  return negative ? trig_negate(sine_table[m]) : sine_table[m];
}

// The cosine.
//   Given:    a  centidegrees, any, folded as by isin
//   Returned:    trig_units, -32514..32514, from sine_table at 9000 - |a|
inline int16_t icos(int16_t a) {
  int32_t folded = wrap_half_turn(a);
  int32_t m = 9000 - (folded < 0 ? -folded : folded);
  return m < 0 ? trig_negate(sine_table[-m]) : sine_table[m];
}

// The arcsine.
//   Given:    x  trig_units, any (from 32513 in magnitude read as 1.0)
//   Returned:    centidegrees, -9000..9000, arcsine_table at ceil(|x| / 2)
inline int16_t iasin(int16_t x) {
  uint16_t k = static_cast<uint16_t>((trig_magnitude(x) + 1) >> 1);
  return x < 0 ? trig_negate(arcsine_table[k]) : arcsine_table[k];
}

// The arccosine.
//   Given:    x  trig_units, any (from 32513 in magnitude read as 1.0)
//   Returned:    centidegrees, 0..18000, 9000 -+ arcsine_table at floor(|x| / 2)
inline int16_t iacos(int16_t x) {
  uint16_t k = static_cast<uint16_t>(trig_magnitude(x) >> 1);
  int32_t angle = x < 0 ? 9000 + arcsine_table[k] : 9000 - arcsine_table[k];
  return static_cast<int16_t>(angle);
}

// A product of trig_units back in trig_units: p / 32514 as
// (p >> 15) + 2 * ((p >> 15) >> 8), that is h (1 + 1/128) with h = p / 32768
// floored, since 32768 / (1 + 1/128) is 32514.0, the unit.
//   Given:    p  trig_units squared: a product of two trig_unit values (or a
//                sum of two such), |p| below 2^30
//   Returned:    trig_units, truncated to 16 bits
inline int16_t fx_product(int32_t p) {
  int16_t h = static_cast<int16_t>(p >> 15);
  return static_cast<int16_t>(h + 2 * (h >> 8));
}
