// Following the direction the phone points at with the program's own arrow
// keys: which key, if any, brings the view nearer to it. The page reads the
// device's orientation; this side chooses the keys, one per pass of the key loop.
#pragma once
#include <cstdint>

#include "display/projection.h"

// Where the back of the phone faces, and what the follower is doing about it.
struct PointingState {
  bool following;            // a direction has been given and not withdrawn
  int32_t azimuth;           // centidegrees from north through east, 0..35999: the screen centre's aim
  int32_t view_altitude;     // centidegrees, 0..6000: the view altitude that shows the pointed altitude
  bool turning;              // the azimuth is being caught up with
  bool raising_or_lowering;  // the altitude is being caught up with
};

// Aims the follower at a direction (centidegrees: azimuth any value, taken round the circle; altitude -9000..9000).
void point_at(PointingState* s, int32_t azimuth, int32_t altitude);
// The follower lets the view be.
void stop_pointing(PointingState* s);

// The browser's name of the arrow key ("ArrowRight", ...) that moves the
// view (centidegrees, as the key loop holds it, with its view step) nearer to
// the aim, or nullptr when it is near enough. A move starts only when the
// aim is more than one view step away and goes on until the view is as near
// as its steps allow, so a still phone's small tremor presses nothing.
const char* next_pointing_key(PointingState* s, int32_t view_azimuth, int32_t view_altitude, int16_t view_step);
