// --render ... --view NAME: the view that shows a named star, constellation,
// Messier object or body at the picture's first instant.
#include <algorithm>
#include <string>

#include "astro/calendar.h"
#include "backends/headless/render.h"
#include "display/star_names.h"
#include "shared/name_folding.h"
#include "shared/sky_state.h"
#include "shell/shell.h"
#include "sky/catalogue.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "sky/transform.h"
#include "ui/settings_dialog.h"

namespace {

constexpr int32_t centre_above_bottom = 3000;  // centidegrees from the view's altitude to the picture's centre
constexpr int32_t highest_view = 6000;

struct Place {
  int16_t altitude;
  uint16_t azimuth;
};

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

int body_named(const std::string& name) {
  for (int b = 0; b < body_count; ++b)
    if (fold_name(body_names[b]) == fold_name(name)) return b;
  return -1;
}

// Where the catalogue entry stands; false when below the horizon cut.
bool entry_place(int entry, Place* p) {
  const int16_t dec = Catalogue.declination[entry];
  if (dec < dec_min || dec > dec_max) return false;
  const int16_t hour = hour_angle(static_cast<uint16_t>(local_sidereal_time), Catalogue.right_ascension[entry]);
  return horizontal_position(dec, hour, &p->altitude, &p->azimuth) != 0;
}

int refuse(std::string* error, const std::string& text, int status) {
  *error = text;
  return status;
}

}  // namespace

int aim_at_name(RenderOptions* o, std::string* error) {
  const std::string& name = o->view_name;
  const std::string what = "--view " + name + ": ";
  if (!open_data_files("stell.dat", "ori.dat", "nom.dat") || !load_tables())
    return refuse(error, missing_data_message, 1);
  const int body = body_named(name);
  if (body >= 0 && !o->planets) return refuse(error, what + "the Sun, the Moon and the planets need --planets", 2);
  if (body < 0 && !load_names())
    return refuse(error, what + "looking a name up needs " + std::string(names_file_name) + ", missing or damaged", 1);
  const int record = body < 0 ? find_name(name.c_str()) : -1;
  if (body < 0 && record < 0)
    return refuse(error, what + "no star, constellation, Messier object (M1 to M110) or body of that name", 2);
  // The bodies are placed only when the picture shows them.
  planets_on = o->planets ? 1 : 0;
  compute_sky_of(*o);
  Place p{};
  const bool above = body >= 0 ? Bodies.above[body] != 0 : entry_place(Names.entry[record], &p);
  if (body >= 0) p = {Bodies.altitude[body], Bodies.azimuth[body]};
  if (!above) return refuse(error, what + "below the horizon at that instant", 2);
  // The object at the picture's centre where the view can rise that far, else as high as it stands.
  o->view_given = true;
  o->azimuth = p.azimuth;
  o->altitude = std::min(std::max(int32_t{p.altitude} - centre_above_bottom, int32_t{0}), highest_view);
  return 0;
}
