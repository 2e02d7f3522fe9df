// Small number helpers every subsystem uses: the turns in centidegrees, the
// wrap to half a turn, the arithmetic quarter, the truncations and the
// hexadecimal digits.
#pragma once
#include <cstdint>

// ---- turns ----
constexpr int32_t full_turn = 36000;    // centidegrees
constexpr int32_t half_turn = 18000;    // centidegrees
constexpr int16_t quarter_turn = 9000;  // centidegrees

// An angle difference brought into -18000..18000 by one turn at most; exactly
// half a turn either way stays as it is.
inline int32_t wrap_half_turn(int32_t d) {
  if (d > half_turn) return d - full_turn;
  if (d < -half_turn) return d + full_turn;
  return d;
}

// ---- integer arithmetic ----
// floor(x / 4) as the arithmetic shift the day counts use.
inline int32_t quarter(int32_t x) { return x >> 2; }
inline int64_t quarter(int64_t x) { return x >> 2; }
// Conversions from floating point truncate toward zero; going through 32 bits
// keeps the narrowing to 16 bits a plain wrap. The time keys put no limit on
// the instant, so a day count beyond 32 bits is held at the nearest end
// instead of being converted out of range.
inline int32_t truncate_to_int32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return x > 0.0 ? INT32_MAX : INT32_MIN;
  return static_cast<int32_t>(x);
}
inline int16_t truncate_to_int16(double x) { return static_cast<int16_t>(truncate_to_int32(x)); }

// ---- text ----
// The value of a hexadecimal digit, 0..15, in either case; -1 for any other character.
constexpr int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
