#include "display/projection.h"

#include "sky/trig.h"
#include "state/numbers.h"

ViewFrameRecord ViewFrame;
int16_t screen_x = 0;
int16_t screen_y = 0;

namespace {

constexpr int16_t top_above_view = 6300;     // objects higher above the view are never on screen
constexpr int16_t bottom_below_view = 1300;  // nor those this far below it, once the window is wide
constexpr int16_t across_limit = 20300;      // trig_units either side of the centre, about 38.6 degrees
constexpr int16_t up_down_limit = 16200;     // about 29.9 degrees
constexpr int16_t units_per_pixel_across = 58;
constexpr int16_t units_per_pixel_down = 60;

// Half-width in azimuth of the region that can reach the screen: it narrows
// as the view drops towards the horizon, and is unlimited above 30 degrees.
int16_t azimuth_window_for(int16_t altitude) {
  if (altitude > centre_above_view) return static_cast<int16_t>(half_turn);
  int16_t d = static_cast<int16_t>((centre_above_view - altitude) / 100);
  return static_cast<int16_t>(9950 - 5 * d * d);
}

// Azimuth of the object relative to the view, -18000..18000 (a difference of exactly half a turn stays).
int32_t azimuth_offset(uint16_t azimuth) { return wrap_half_turn(int32_t{azimuth} - ViewFrame.view_azimuth); }

bool outside_altitude_band(int16_t altitude) {
  if (altitude > ViewFrame.view_altitude + top_above_view) return true;
  return ViewFrame.azimuth_window > quarter_turn && altitude < ViewFrame.view_altitude - bottom_below_view;
}

}  // namespace

void fill_view_frame(int16_t azimuth, int16_t altitude) {
  ViewFrame.view_azimuth = static_cast<uint16_t>(azimuth);
  ViewFrame.view_altitude = altitude;
  ViewFrame.centre_altitude = static_cast<int16_t>(altitude + centre_above_view);
  ViewFrame.azimuth_window = azimuth_window_for(altitude);
  ViewFrame.centre_sin = isin(ViewFrame.centre_altitude);
  ViewFrame.centre_cos = icos(ViewFrame.centre_altitude);
}

int project_object(int16_t altitude, uint16_t azimuth) {
  if (outside_altitude_band(altitude)) return 0;
  int32_t delta = azimuth_offset(azimuth);
  if (delta > ViewFrame.azimuth_window || delta < -ViewFrame.azimuth_window) return 0;
  int16_t zenith_distance = static_cast<int16_t>(quarter_turn - altitude);
  int32_t sa = isin(static_cast<int16_t>(delta));
  int32_t ca = icos(static_cast<int16_t>(delta));
  int32_t sz = isin(zenith_distance);
  int32_t cz = icos(zenith_distance);
  int16_t x = fx_product(sz * ca);                                                        // towards the view azimuth
  int16_t y = fx_product(sz * sa);                                                        // to the right
  int16_t z = fx_product(ViewFrame.centre_cos * cz - ViewFrame.centre_sin * int32_t{x});  // upwards
  if (y > across_limit || y < -across_limit || z > up_down_limit || z < -up_down_limit) return 0;
  screen_x = static_cast<int16_t>(y / units_per_pixel_across + 320);
  screen_y = static_cast<int16_t>(240 - z / units_per_pixel_down);
  return 1;
}
