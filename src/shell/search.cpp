#include "shell/search.h"

#include <cstdlib>

#include "display/object_places.h"
#include "display/projection.h"
#include "display/scene.h"
#include "shell/shell.h"
#include "sky/names.h"
#include "sky/planets.h"
#include "state/numbers.h"
#include "state/sky_state.h"
#include "ui/info_panel.h"
#include "ui/search_field.h"

namespace {

void redraw_sky() { draw_sky(static_cast<int16_t>(view_azimuth), static_cast<int16_t>(view_altitude)); }

// The names are read once, when first asked for; 1 when they are there.
int names_ready() { return name_count > 0 || load_names(); }

int32_t turn_distance(int32_t a, int32_t b) {
  const int32_t d = std::abs(a - b) % full_turn;
  return d > full_turn / 2 ? full_turn - d : d;
}

// Repeats a view move while it brings the view nearer, and undoes the one that does not.
void move_while_nearer(int (*move)(), int32_t* value, int32_t (*distance)(int32_t)) {
  while (true) {
    const int32_t before = *value;
    move();
    if (distance(*value) >= distance(before)) {
      *value = before;
      return;
    }
  }
}

int32_t aimed_azimuth = 0, aimed_altitude = 0;
int32_t azimuth_error(int32_t azimuth) { return turn_distance(azimuth, aimed_azimuth); }
int32_t altitude_error(int32_t altitude) { return std::abs(altitude - aimed_altitude); }

// Turns the view by its steps as near as they come to the object: at the
// centre of the screen where the view can rise that far, else as high as it
// stands; an object below the horizon is faced at the horizon.
void aim_view_at(const ObjectPlace& p) {
  const int32_t altitude = p.above ? p.shown_altitude : 0;
  aimed_azimuth = p.above ? p.shown_azimuth : static_cast<int32_t>(p.azimuth * 100.0 + 0.5) % full_turn;
  aimed_altitude = view_altitude_for(altitude);
  move_while_nearer(turn_right, &view_azimuth, azimuth_error);
  move_while_nearer(turn_left, &view_azimuth, azimuth_error);
  move_while_nearer(raise_view, &view_altitude, altitude_error);
  move_while_nearer(lower_view, &view_altitude, altitude_error);
}

}  // namespace

void search_sky() {
  char text[search_text_bytes] = "";
  char message[info_line_bytes] = "";
  while (true) {
    draw_search_field(text, message);
    if (!edit_search_text(text)) return;
    const SkyObject o = names_ready() ? find_object(text) : SkyObject{object_none, 0};
    if (o.kind != object_none) {
      ObjectPlace p;
      place_object(o, &p);
      aim_view_at(p);
      redraw_sky();
      describe_object(o);
      show_info();
      return;
    }
    char near[near_name_total][object_name_bytes];
    const int near_count = near_names(text, near);
    not_found_message(text, near, near_count, message, sizeof message);
  }
}

void identify_at(int16_t x, int16_t y) {
  const SkyObject o = names_ready() || planets_on ? object_at(x, y) : SkyObject{object_none, 0};
  if (o.kind == object_none) {
    describe_empty_sky();
  } else {
    describe_object(o);
  }
  show_info();
}
