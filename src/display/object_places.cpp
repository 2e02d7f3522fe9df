/*
 * Finds where an object stands and which drawn object lies nearest a point. place_object takes the
 * shown place from the integer transform or Bodies, then recomputes altitude and azimuth in double
 * precision. object_at repeats draw_sky's selection and projection without drawing, so it relies
 * on the ViewFrame and horizon_row the last frame left.
 */
#include "display/object_places.h"

#include <cmath>

#include "display/objects.h"
#include "display/projection.h"
#include "sky/catalogue.h"
#include "sky/designations.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"

namespace {

constexpr double degrees_per_radian = 180.0 / M_PI;

double radians(double degrees) { return degrees / degrees_per_radian; }

// Altitude and azimuth (degrees) of a J2000 place for the pass's local sidereal time and latitude.
void horizontal_degrees(ObjectPlace* p) {
  // The cast keeps a sidereal time above 327.67 degrees positive: 35000 held as int16_t reads
  // -30536.
  const double hour = radians(static_cast<uint16_t>(local_sidereal_time) / 100.0 - p->right_ascension);
  const double dec = radians(p->declination), lat = radians(latitude / 100.0);
  const double sin_alt = std::sin(dec) * std::sin(lat) + std::cos(dec) * std::cos(lat) * std::cos(hour);
  // Rounding can push the sine just past 1, where asin would give NaN.
  p->altitude = std::asin(std::fmax(-1.0, std::fmin(1.0, sin_alt))) * degrees_per_radian;
  const double az = std::atan2(-std::cos(dec) * std::sin(hour),
                               std::sin(dec) * std::cos(lat) - std::cos(dec) * std::cos(hour) * std::sin(lat));
  // atan2 gives -180..180: -90 becomes 270, while 90 goes through 450 back to 90.
  p->azimuth = std::fmod(az * degrees_per_radian + 360.0, 360.0);
}

// Measures from the last position project_object accepted, so call it only after a successful
// projection.
int32_t squared_distance(int16_t x, int16_t y) {
  const int32_t dx = screen_x - x, dy = screen_y - y;
  return dx * dx + dy * dy;
}

}  // namespace

void place_object(const SkyObject& object, ObjectPlace* place) {
  *place = {};
  int16_t dec = 0;
  uint16_t ra = 0;
  if (object.kind == object_body) {
    // Without --planets the pass leaves the bodies out; they are placed for the asking.
    if (!planets_on) compute_planets(static_cast<uint16_t>(local_sidereal_time));
    dec = Bodies.declination[object.index];
    ra = Bodies.right_ascension[object.index];
    place->above = Bodies.above[object.index];
    place->shown_altitude = Bodies.altitude[object.index];
    place->shown_azimuth = Bodies.azimuth[object.index];
  } else {
    const int entry = object_entry(object);
    dec = Catalogue.declination[entry];
    ra = Catalogue.right_ascension[entry];
    place->above = static_cast<uint8_t>(entry_place(entry, &place->shown_altitude, &place->shown_azimuth));
  }
  place->declination = dec / 100.0;
  place->right_ascension = ra / 100.0;
  horizontal_degrees(place);
}

SkyObject object_at(int16_t x, int16_t y) {
  SkyObject nearest{object_none, 0};
  // Starts at 65, so the strict comparison below still takes a star exactly 8 pixels away (64).
  int32_t best = pick_reach * pick_reach + 1;
  // The entries the visible list holds: those the transform keeps, in catalogue order, up to its capacity.
  int kept = 0;
  for (int entry = 0; entry < catalogue_count && kept < visible_capacity; ++entry) {
    int16_t altitude;
    uint16_t azimuth;
    if (!entry_place(entry, &altitude, &azimuth)) continue;
    // Counted before the tests below, since labels, line vertices and off-screen entries fill the
    // visible list too.
    ++kept;
    const SkyObject o = object_of_entry(entry);
    if (o.kind == object_none || !project_object(altitude, azimuth) || !placeable(screen_x, screen_y)) continue;
    if (squared_distance(x, y) < best) {
      best = squared_distance(x, y);
      nearest = o;
    }
  }
  for (int b = 0; planets_on && b < body_count; ++b) {
    if (!Bodies.above[b] || !project_object(Bodies.altitude[b], Bodies.azimuth[b])) continue;
    // At equal distance the body wins, as draw_sky draws bodies after the stars.
    if (squared_distance(x, y) <= best) {
      best = squared_distance(x, y);
      nearest = {object_body, static_cast<int16_t>(b)};
    }
  }
  return nearest;
}
