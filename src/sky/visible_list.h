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
// The visible list of a pass.
//   Given:    v                    local sidereal time, centidegrees, 0..36000
//             lowest_declination, highest_declination  centidegrees: the entries
//                                  transformed, bounds included
//             Catalogue, catalogue_count, the trig tables and the latitude
//             terms of the pass (globals)
//   Returned: VisibleList, vis_count  (globals) the first 4200 entries, in
//             catalogue order, that horizontal_position would keep, each with
//             the altitude and azimuth it would give and its object code
// The same results whether use_wide_vectors is set or not.
void fill_visible_list(uint16_t v, int16_t lowest_declination, int16_t highest_declination);
