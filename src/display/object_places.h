// Where an object of the sky stands now, and which object is drawn nearest a
// point of the screen (a click or a tap).
#pragma once
#include <cstdint>

#include "display/object_lookup.h"

struct ObjectPlace {
  double right_ascension;  // degrees, J2000, 0..360
  double declination;      // degrees, J2000, -90..90
  double altitude;         // degrees, -90..90, for the sky's instant and place
  double azimuth;          // degrees from north through east, 0..360
  uint8_t above;           // 1 when the sky transform keeps it (above the horizon cut), else 0
  int16_t shown_altitude;  // centidegrees, as the screen places it, while above
  uint16_t shown_azimuth;  // centidegrees, as the screen places it, while above
};

constexpr int pick_reach = 8;  // pixels from a drawn object within which a click picks it

// The object's place for the last sky pass (compute_sky): the catalogue's
// transform where it keeps the object, the double-precision formulas for the
// altitude and azimuth shown in numbers. The bodies are placed also without
// --planets.
void place_object(const SkyObject& object, ObjectPlace* place);
// The star, Messier object or body (with --planets) drawn nearest (x, y) on
// the screen as draw_sky last drew it, within pick_reach pixels; kind
// object_none when there is none.
SkyObject object_at(int16_t x, int16_t y);
