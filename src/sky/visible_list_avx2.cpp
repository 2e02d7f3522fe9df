// The eight-lane forms of the first two sweeps. This file alone is built
// with -mavx2, and fill_visible_list calls it only where the processor has
// AVX2. It calls no inline function of the program's headers: a copy of one
// built here would hold AVX2 instructions, and the linker could keep that copy
// for every caller.
#include "sky/sweeps.h"

#if VORQ_WIDE_VECTORS

#ifndef __AVX2__
#error "visible_list_avx2.cpp is built with -mavx2"
#endif

#include <immintrin.h>

#include "sky/catalogue.h"
#include "sky/float_formulas.h"
#include "sky/transform.h"
#include "sky/trig.h"
#include "sky/visible_list.h"
#include "state/numbers.h"

namespace {

// For each set of kept lanes (bit k for lane k), the lanes in order followed
// by the others: one permutation moves the kept entries to the front.
struct LaneOrders {
  uint32_t lanes[256][8];
};
constexpr LaneOrders kept_lanes_first = [] {
  LaneOrders table{};
  for (uint32_t mask = 0; mask < 256; ++mask) {
    uint32_t next = 0;
    for (uint32_t lane = 0; lane < 8; ++lane) {
      if (mask & (1u << lane)) table.lanes[mask][next++] = lane;
    }
    for (uint32_t lane = 0; lane < 8; ++lane) {
      if (!(mask & (1u << lane))) table.lanes[mask][next++] = lane;
    }
  }
  return table;
}();

// The eight-lane forms of the steps above, on 32-bit lanes holding 16-bit values.
__attribute__((always_inline)) inline __m256i wrap_to_int16(__m256i x) {
  return _mm256_srai_epi32(_mm256_slli_epi32(x, 16), 16);
}

// x + amount where x > limit (amount and limit of one sign), lane by lane.
__attribute__((always_inline)) inline __m256i add_where_above(__m256i x, int32_t limit, int32_t amount) {
  __m256i above = _mm256_cmpgt_epi32(x, _mm256_set1_epi32(limit));
  return _mm256_add_epi32(x, _mm256_and_si256(above, _mm256_set1_epi32(amount)));
}

__attribute__((always_inline)) inline __m256i add_where_below(__m256i x, int32_t limit, int32_t amount) {
  __m256i below = _mm256_cmpgt_epi32(_mm256_set1_epi32(limit), x);
  return _mm256_add_epi32(x, _mm256_and_si256(below, _mm256_set1_epi32(amount)));
}

// Table entries k (0..9009), sign-extended: each gather reads the entry and the next.
__attribute__((always_inline)) inline __m256i sine_entries_at(__m256i k) {
  return wrap_to_int16(_mm256_i32gather_epi32(reinterpret_cast<const int*>(sine_table), k, 2));
}

// v where negative is clear, -v wrapped to 16 bits where it is set.
__attribute__((always_inline)) inline __m256i negate_where(__m256i v, __m256i negative) {
  __m256i minus = wrap_to_int16(_mm256_sub_epi32(_mm256_setzero_si256(), v));
  return _mm256_blendv_epi8(v, minus, negative);
}

__attribute__((always_inline)) inline __m256i fold_half_turn_x8(__m256i a) {
  return add_where_below(add_where_above(a, half_turn, -full_turn), -half_turn, full_turn);
}

__attribute__((always_inline)) inline __m256i isin_x8(__m256i a) {
  __m256i m = fold_half_turn_x8(a);
  __m256i negative = _mm256_cmpgt_epi32(_mm256_setzero_si256(), m);
  m = _mm256_abs_epi32(m);
  __m256i beyond = _mm256_cmpgt_epi32(m, _mm256_set1_epi32(9000));
  m = _mm256_blendv_epi8(m, _mm256_sub_epi32(_mm256_set1_epi32(18000), m), beyond);
  return negate_where(sine_entries_at(m), negative);
}

__attribute__((always_inline)) inline __m256i icos_x8(__m256i a) {
  __m256i m = _mm256_sub_epi32(_mm256_set1_epi32(9000), _mm256_abs_epi32(fold_half_turn_x8(a)));
  __m256i negative = _mm256_cmpgt_epi32(_mm256_setzero_si256(), m);
  return negate_where(sine_entries_at(_mm256_abs_epi32(m)), negative);
}

__attribute__((always_inline)) inline __m256i fx_product_x8(__m256i p) {
  __m256i h = wrap_to_int16(_mm256_srai_epi32(p, 15));
  return wrap_to_int16(_mm256_add_epi32(h, _mm256_slli_epi32(_mm256_srai_epi32(h, 8), 1)));
}

// Eight 16-bit lanes of x (each holding a 16-bit value) stored at out.
__attribute__((always_inline)) inline void store_int16_x8(int16_t* out, __m256i x) {
  __m128i packed = _mm_packs_epi32(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
}

// The kept lanes of x stored at out in order; the rest of the eight values
// after them are overwritten later or never read.
__attribute__((always_inline)) inline void store_kept_x8(int16_t* out, __m256i x, __m256i order) {
  store_int16_x8(out, _mm256_permutevar8x32_epi32(x, order));
}

// gather_rising for entries first..first+7, appended after the n already
// gathered; returns how many are gathered then.
__attribute__((always_inline)) inline int gather_rising_x8(int first, uint16_t v, int16_t lowest_declination,
                                                           int16_t highest_declination, int n) {
  __m256i declination =
      _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&Catalogue.declination[first])));
  __m256i right_ascension =
      _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&Catalogue.right_ascension[first])));
  __m256i hour = fold_half_turn_x8(_mm256_sub_epi32(_mm256_set1_epi32(v), right_ascension));
  __m256i sin_dec = isin_x8(declination);
  __m256i t = fx_product_x8(_mm256_mullo_epi32(icos_x8(hour), icos_x8(declination)));
  __m256i s = fx_product_x8(_mm256_add_epi32(_mm256_mullo_epi32(sin_dec, _mm256_set1_epi32(sin_latitude_x)),
                                             _mm256_mullo_epi32(_mm256_set1_epi32(cos_latitude_x), t)));
  __m256i kept = _mm256_and_si256(
      _mm256_cmpgt_epi32(s, _mm256_set1_epi32(horizon_cut - 1)),
      _mm256_and_si256(_mm256_cmpgt_epi32(declination, _mm256_set1_epi32(int32_t{lowest_declination} - 1)),
                       _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t{highest_declination} + 1), declination)));
  int lanes = _mm256_movemask_ps(_mm256_castsi256_ps(kept));
  __m256i order = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kept_lanes_first.lanes[lanes]));
  __m256i entry = _mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  store_kept_x8(&rising_entry[n], entry, order);
  store_kept_x8(&rising_hour[n], hour, order);
  store_kept_x8(&rising_sine[n], s, order);
  store_kept_x8(&rising_t[n], t, order);
  store_kept_x8(&rising_sin_dec[n], sin_dec, order);
  return n + __builtin_popcount(static_cast<unsigned>(lanes));
}

}  // namespace

int gather_rising_wide(uint16_t v, int16_t lowest_declination, int16_t highest_declination) {
  int wide_end = catalogue_count - catalogue_count % 8;
  int n = 0;
  for (int i = 0; i < wide_end; i += 8) n = gather_rising_x8(i, v, lowest_declination, highest_declination, n);
  // Clean upper halves of the vector registers: the C library's scalar code
  // after this pass runs several times slower without it.
  _mm256_zeroupper();
  return gather_rising(wide_end, v, lowest_declination, highest_declination, n);
}

namespace {

__attribute__((always_inline)) inline __m256i load_int16_x8(const int16_t* in) {
  return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
}

// Arcsine table entries k (0..16399), sign-extended.
__attribute__((always_inline)) inline __m256i arcsine_entries_at(__m256i k) {
  return wrap_to_int16(_mm256_i32gather_epi32(reinterpret_cast<const int*>(arcsine_table), k, 2));
}

// exact_quotient lane by lane, in two halves of four doubles.
__attribute__((always_inline)) inline __m256i exact_quotient_x8(__m256i dividend, __m256i divisor) {
  __m128i low = _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(dividend)),
                                                  _mm256_cvtepi32_pd(_mm256_castsi256_si128(divisor))));
  __m128i high = _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(dividend, 1)),
                                                   _mm256_cvtepi32_pd(_mm256_extracti128_si256(divisor, 1))));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// place_in_fixed_point for the entries j..j+7; returns the lanes that need
// the floating-point formulas as bits 0..7.
__attribute__((always_inline)) inline int place_in_fixed_point_x8(int j) {
  const __m256i zero = _mm256_setzero_si256();
  // The gathered sines are 2100 or more: the arcsine reads entry (s + 1) / 2.
  __m256i s = load_int16_x8(&rising_sine[j]);
  __m256i h = arcsine_entries_at(_mm256_srli_epi32(_mm256_add_epi32(s, _mm256_set1_epi32(1)), 1));
  __m256i cos_altitude = icos_x8(h);
  __m256i zero_cosine = _mm256_cmpeq_epi32(cos_altitude, zero);
  __m256i divisor = _mm256_blendv_epi8(cos_altitude, _mm256_set1_epi32(1), zero_cosine);
  __m256i difference =
      _mm256_sub_epi32(_mm256_mullo_epi32(_mm256_set1_epi32(cos_latitude_x), load_int16_x8(&rising_sin_dec[j])),
                       _mm256_mullo_epi32(load_int16_x8(&rising_t[j]), _mm256_set1_epi32(sin_latitude_x)));
  __m256i q = wrap_to_int16(exact_quotient_x8(difference, divisor));
  __m256i nudge = _mm256_blendv_epi8(_mm256_set1_epi32(azimuth_nudge), _mm256_set1_epi32(-azimuth_nudge),
                                     _mm256_cmpgt_epi32(zero, q));
  q = wrap_to_int16(_mm256_add_epi32(q, nudge));
  __m256i entry = arcsine_entries_at(_mm256_srli_epi32(_mm256_abs_epi32(q), 1));
  __m256i a =
      wrap_to_int16(_mm256_blendv_epi8(_mm256_sub_epi32(_mm256_set1_epi32(9000), entry),
                                       _mm256_add_epi32(_mm256_set1_epi32(9000), entry), _mm256_cmpgt_epi32(zero, q)));
  __m256i west = _mm256_cmpgt_epi32(load_int16_x8(&rising_hour[j]), zero);
  __m256i azimuth = wrap_to_int16(_mm256_blendv_epi8(a, _mm256_sub_epi32(_mm256_set1_epi32(full_turn), a), west));
  store_int16_x8(&VisibleList.altitude[j], h);
  store_int16_x8(reinterpret_cast<int16_t*>(&VisibleList.azimuth[j]), azimuth);
  __m256i floating = _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(h, _mm256_set1_epi32(zenith_cut)), zero_cosine),
                                     _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(meridian_low), a),
                                                     _mm256_cmpgt_epi32(a, _mm256_set1_epi32(meridian_high))));
  return _mm256_movemask_ps(_mm256_castsi256_ps(floating));
}

}  // namespace

int place_in_fixed_point_wide(int count) {
  int wide_end = count - count % 8;
  int n = 0;
  for (int j = 0; j < wide_end; j += 8) {
    for (int lanes = place_in_fixed_point_x8(j); lanes != 0; lanes &= lanes - 1) {
      floating_entry[n++] = static_cast<int16_t>(j + __builtin_ctz(static_cast<unsigned>(lanes)));
    }
  }
  _mm256_zeroupper();  // as after the first sweep
  for (int j = 0; j < wide_end; ++j) VisibleList.object_code[j] = Catalogue.object_code[rising_entry[j]];
  return place_in_fixed_point(wide_end, count, n);
}

#endif
