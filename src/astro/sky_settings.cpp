/*
 * Copies the settings' globals into one value and writes them back, field by field, with nothing
 * recomputed.
 */
#include "astro/sky_settings.h"

#include "astro/calendar.h"
#include "astro/followed_zone.h"
#include "state/sky_state.h"

SkySettings current_settings() {
  // The values meet the struct's fields by position: time_zone and latitude, both int16_t, would
  // compile swapped, so keep the declaration order.
  return {julian_day, time_zone,    latitude,      longitude,      time_step_minutes,
          view_step,  view_azimuth, view_altitude, zone_following, zone_extra_minutes};
}

void apply_settings(const SkySettings& settings) {
  julian_day = settings.julian_day;
  time_zone = settings.time_zone;
  latitude = settings.latitude;
  longitude = settings.longitude;
  time_step_minutes = settings.time_step_minutes;
  view_step = settings.view_step;
  view_azimuth = settings.view_azimuth;
  view_altitude = settings.view_altitude;
  zone_following = settings.zone_following;
  zone_extra_minutes = settings.zone_extra_minutes;
}
