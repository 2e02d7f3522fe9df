/*
 * Holds the shared settings; the declination bounds and time_step_days go stale unless their
 * derive functions run after latitude or time_step_minutes changes.
 */
#include "state/sky_state.h"

double julian_day = 0.0;
int16_t time_zone = 0;
int16_t time_step_minutes = 0;
double time_step_days = 0.0;
int16_t local_sidereal_time = 0;

int16_t latitude = 0;
int16_t longitude = 0;
int16_t dec_min = -9000;
int16_t dec_max = 9000;

int32_t view_azimuth = 2;
int32_t view_altitude = 0;
int16_t view_step = 0;
uint8_t constellations_on = 0;
uint8_t bright_mode = 0xFF;

namespace {
constexpr int16_t culmination_margin = 8600;  // centidegrees: 90 degrees less 4
}

// At latitude 4500 dec_min becomes -4100; at 0 both bounds keep the full range.
void derive_declination_bounds() {
  dec_min = -9000;
  dec_max = 9000;
  if (latitude > 0) dec_min = static_cast<int16_t>(latitude - culmination_margin);
  if (latitude < 0) dec_max = static_cast<int16_t>(latitude + culmination_margin);
}

void derive_time_step_days() { time_step_days = time_step_minutes / 1440.0; }
