// The transform of the catalogue into horizontal coordinates for the current
// instant and place: the list of everything above the horizon cut.
#pragma once
#include <cstdint>

constexpr int visible_capacity = 4200;

// The kept entries as three parallel arrays, in catalogue order.
struct VisibleTable {
  int16_t altitude[visible_capacity];   // centidegrees, about 370..9000
  uint16_t azimuth[visible_capacity];   // centidegrees from north through east, 0..35999
  uint8_t object_code[visible_capacity];  // copied from the catalogue
};

// ---- visible list ----
extern VisibleTable VisibleList;
extern int16_t vis_count;  // valid entries, 0..4200

// Rebuilds VisibleList for julian_day, latitude and longitude from the
// entries whose declination lies in dec_min..dec_max (centidegrees); brings
// local_sidereal_time, UtDate and LocalDate up to date first.
void compute_sky(int16_t dec_min, int16_t dec_max);
// Makes x exactly +1.0 or -1.0 when its magnitude is 1.0 or more (infinities, NaNs included).
void clamp_unit(float& x);
// 1.0, -1.0 or 0.0 by the sign of x.
float sign_of(float x);
