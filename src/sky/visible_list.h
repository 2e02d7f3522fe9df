// The list of everything above the horizon cut for the current instant and
// place, and the sweeps over the catalogue that fill it.
#pragma once
#include <cstdint>

// The eight-lane forms of the first two sweeps need an x86-64 compiler that can
// build one file for AVX2; elsewhere compute_sky has only the scalar ones.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define VORQ_WIDE_VECTORS 1
#else
#define VORQ_WIDE_VECTORS 0
#endif

constexpr int visible_capacity = 4200;

// The kept entries as three parallel arrays, in catalogue order.
struct VisibleTable {
  int16_t altitude[visible_capacity];     // centidegrees, about 370..9000
  uint16_t azimuth[visible_capacity];     // centidegrees from north through east, 0..35999
  uint8_t object_code[visible_capacity];  // copied from the catalogue
};

// ---- visible list ----
extern VisibleTable VisibleList;
extern int16_t vis_count;  // valid entries, 0..4200

// ---- how a pass is computed ----
extern bool use_wide_vectors;  // AVX2 for the first two sweeps; set by choose_wide_vectors, same results either way

// Sets use_wide_vectors when the processor has AVX2.
void choose_wide_vectors();
// Rebuilds VisibleList from the catalogue entries whose declination lies in
// lowest_declination..highest_declination (centidegrees) at local sidereal
// time v (centidegrees), with the latitude terms already set.
void fill_visible_list(uint16_t v, int16_t lowest_declination, int16_t highest_declination);
