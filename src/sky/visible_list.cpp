#include "sky/visible_list.h"

#include "sky/catalogue.h"
#include "sky/float_formulas.h"
#include "sky/sweeps.h"
#include "sky/transform.h"
#include "sky/trig.h"

bool use_wide_vectors = false;

VisibleTable VisibleList;
int16_t vis_count = 0;

namespace {

// Places the listed entries with the floating-point formulas: the altitude too
// above the zenith cut, the azimuth always.
void place_in_floating_point(int count) {
  for (int k = 0; k < count; ++k) {
    int j = floating_entry[k];
    int16_t declination = Catalogue.declination[rising_entry[j]];
    int16_t hour = rising_hour[j];
    double sin_dec = angle_sine_of(declination);
    double cos_dec = angle_cosine_of(declination);
    if (VisibleList.altitude[j] > zenith_cut) VisibleList.altitude[j] = zenith_altitude_from(sin_dec, cos_dec, hour);
    VisibleList.azimuth[j] = float_azimuth_from(sin_dec, cos_dec, angle_sine_of(hour), angle_cosine_of(hour));
  }
}

}  // namespace

void choose_wide_vectors() {
#if VORQ_WIDE_VECTORS
  use_wide_vectors = __builtin_cpu_supports("avx2");
#endif
}

namespace {

// The first two sweeps over the whole catalogue, eight lanes wide where the
// build and the processor allow it; a build without them has the scalar ones alone.
int gather_all_rising(uint16_t v, int16_t lowest_declination, int16_t highest_declination) {
#if VORQ_WIDE_VECTORS
  if (use_wide_vectors) return gather_rising_wide(v, lowest_declination, highest_declination);
#endif
  return gather_rising(0, v, lowest_declination, highest_declination, 0);
}

int place_all_in_fixed_point(int count) {
#if VORQ_WIDE_VECTORS
  if (use_wide_vectors) return place_in_fixed_point_wide(count);
#endif
  return place_in_fixed_point(0, count, 0);
}

}  // namespace

void fill_visible_list(uint16_t v, int16_t lowest_declination, int16_t highest_declination) {
  int rising = gather_all_rising(v, lowest_declination, highest_declination);
  vis_count = static_cast<int16_t>(rising < visible_capacity ? rising : visible_capacity);
  place_in_floating_point(place_all_in_fixed_point(vis_count));
}
