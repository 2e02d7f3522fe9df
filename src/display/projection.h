// The projection of the visible list onto the screen for one direction of view.
#pragma once
#include <algorithm>
#include <cstdint>

// ---- the view's altitudes ----
constexpr int16_t highest_view_altitude = 6000;  // centidegrees: the view rises to 60 degrees at most
constexpr int16_t centre_above_view = 3000;      // centidegrees: the screen centre lies 30 degrees above the view

// The view altitude (the altitude at the bottom edge) that puts an altitude
// (centidegrees, -9000..9000) at the screen's centre where the view can rise
// that far, else as high as the view goes; below 30 degrees the horizon at
// the bottom. Returns centidegrees, 0..highest_view_altitude.
constexpr int32_t view_altitude_for(int32_t altitude) {
  return std::clamp(altitude - centre_above_view, int32_t{0}, int32_t{highest_view_altitude});
}

// Values computed once per frame and read for every object.
struct ViewFrameRecord {
  int32_t view_azimuth;     // centidegrees, 0..35999, zero-extended
  int16_t view_altitude;    // centidegrees, 0..6000: altitude at the bottom edge's middle
  int16_t centre_altitude;  // centidegrees: view_altitude + 3000, the screen centre
  int16_t azimuth_window;   // centidegrees: half-width in azimuth of the accepted region
  int16_t centre_sin;       // trig_units: isin(centre_altitude)
  int16_t centre_cos;       // trig_units: icos(centre_altitude)
};

// ---- frame and projected position ----
extern ViewFrameRecord ViewFrame;
extern int16_t screen_x;  // pixels, -30..670: position of the last accepted object
extern int16_t screen_y;  // pixels, -30..510

// Fills ViewFrame for the view (centidegrees); draw_sky does it at the start of each frame.
void fill_view_frame(int16_t azimuth, int16_t altitude);
// Projects one object (altitude, azimuth in centidegrees) with the current
// ViewFrame; 1 with screen_x and screen_y set when it is accepted, else 0.
int project_object(int16_t altitude, uint16_t azimuth);
