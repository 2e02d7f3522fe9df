// One snapshot of the settings the dialog edits, the view and the zone's
// following: taken, and put back, as a whole.
#pragma once
#include <cstdint>

struct SkySettings {
  double julian_day;           // days, universal time
  int16_t time_zone;           // whole hours, -12..12
  int16_t latitude;            // centidegrees, north positive, -9000..9000
  int16_t longitude;           // centidegrees, west positive, -18000..18000
  int16_t time_step_minutes;   // minutes, 0..32000
  int16_t view_step;           // centidegrees, 200..3000
  int32_t view_azimuth;        // centidegrees from north through east, 0..35999
  int32_t view_altitude;       // centidegrees, 0..6000
  bool zone_following;         // while the zone follows a place's zone file
  int16_t zone_extra_minutes;  // minutes the followed clocks run beyond time_zone, -720..720
};

// The settings as they stand (the globals of sky_state.h and followed_zone.h).
SkySettings current_settings();
// Puts every value of settings back into its global. What derives from them
// (the calendar fields, the step in days, the declination window) is left to the caller.
void apply_settings(const SkySettings& settings);
