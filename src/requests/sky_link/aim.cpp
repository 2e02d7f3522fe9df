// --view NAME (and a page address's view=NAME): the view that shows a named
// star, constellation, Messier object or body at the sky's first instant.
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "display/horizon.h"
#include "display/object_lookup.h"
#include "display/object_places.h"
#include "display/projection.h"
#include "requests/sky_link/sky_link.h"
#include "shell/shell.h"
#include "sky/names.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "state/message_text.h"
#include "state/name_folding.h"
#include "state/sky_state.h"
#include "ui/settings_dialog.h"

namespace {

// The sky of the options' instant and place, as the dialog would set them.
void compute_sky_of(const RenderOptions& o) {
  time_zone = o.time_zone;
  if (o.place_given) apply_row_text(row_place, o.place_text.c_str());
  const std::string local = std::to_string(o.year) + " " + std::to_string(o.month) + " " + std::to_string(o.day) + " " +
                            std::to_string(o.hour) + " " + std::to_string(o.minute);
  apply_row_text(row_local_time, local.c_str());
  // The time typed runs ahead of the place's clocks in a zone not of whole hours.
  julian_day += o.minutes_ahead / 1440.0;
  jd_to_calendar(julian_day);
  derive_declination_bounds();
  compute_sky(dec_min, dec_max);
}

std::string degrees_up(double altitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f degrees up", altitude);
  return text;
}

// Whether the object stands under the panorama's top edge in the aimed view.
bool behind_landscape(const ObjectPlace& p, const RenderOptions& o) {
  fill_view_frame(static_cast<int16_t>(o.azimuth), static_cast<int16_t>(o.altitude));
  return project_object(p.shown_altitude, p.shown_azimuth) &&
         screen_y > horizon_row_of(static_cast<int16_t>(o.altitude));
}

int refuse(std::string* error, const std::string& text, int status) {
  *error = text;
  return status;
}

}  // namespace

int aim_at_name(RenderOptions* o, std::string* error) {
  const std::string& name = o->view_name;
  const std::string what = "--view " + printable_excerpt(name) + ": ";
  if (!load_tables()) return refuse(error, missing_data_message, 1);
  if (!load_names())
    return refuse(error, what + "looking a name up needs " + std::string(names_file_name) + ", missing or damaged", 1);
  const SkyObject object = find_object(fold_name(name).c_str());
  if (object.kind == object_none)
    return refuse(error, what + "no star, constellation, Messier object (M1 to M110) or body of that name", 2);
  // The bodies are placed for the aim also when the picture leaves them out.
  planets_on = o->planets;
  compute_sky_of(*o);
  ObjectPlace p;
  place_object(object, &p);
  if (!p.above) {
    if (p.altitude < 0.0) return refuse(error, what + "below the horizon at that instant", 2);
    return refuse(error, what + "too low to be shown at that instant (" + degrees_up(p.altitude) + ")", 2);
  }
  // The object at the picture's centre where the view can rise that far, else as high as it stands.
  o->view_given = true;
  o->azimuth = p.shown_azimuth;
  o->altitude = view_altitude_for(p.shown_altitude);
  // Shown or not, the picture is the one asked for; a note says why the object is missing from it.
  if (behind_landscape(p, *o)) *error = what + degrees_up(p.shown_altitude / 100.0) + ", behind the landscape";
  if (object.kind == object_body && !o->planets) {
    char shown[object_name_bytes];
    object_name(object, shown);
    o->hidden_body = shown;
    *error = (error->empty() ? what : *error + "; ") + "drawn only with --planets";
  }
  return 0;
}
