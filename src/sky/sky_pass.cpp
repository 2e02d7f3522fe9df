/*
 * Runs one pass in a fixed order, because the visible list and the bodies both read the latitude
 * terms set before them.
 */
#include "sky/sky_pass.h"

#include "astro/calendar.h"
#include "astro/sidereal.h"
#include "shared/sky_state.h"
#include "sky/float_formulas.h"
#include "sky/planets.h"
#include "sky/transform.h"
#include "sky/visible_list.h"

void compute_sky(int16_t lowest_declination, int16_t highest_declination) {
  compute_sidereal_time();
  jd_to_calendar(julian_day);
  uint16_t v = local_sidereal_angle(static_cast<uint16_t>(local_sidereal_time), longitude);
  // Angles above 32767 turn negative here, 35000 becoming -30536; casting back to uint16_t
  // recovers them.
  local_sidereal_time = static_cast<int16_t>(v);
  set_latitude_terms(latitude);
  fill_visible_list(v, lowest_declination, highest_declination);
  if (planets_on) compute_planets(v);
}
