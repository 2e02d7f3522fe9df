#include "astro/sidereal.h"

int32_t year_start_day(int16_t) { return 0; }
void compute_sidereal_time() {}
