#include "backends/web/sky_words.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "astro/calendar.h"
#include "display/horizon.h"
#include "display/projection.h"
#include "platform/screen.h"
#include "sky/catalogue.h"
#include "sky/names.h"
#include "sky/planets.h"
#include "sky/transform.h"
#include "state/sky_state.h"

namespace {

constexpr int horizon_shown_below = 400;  // view altitudes (centidegrees) that show the panorama
constexpr int centre_above_bottom = 3000;

const char* const directions[16] = {"nord",  "nord-nord-est",    "nord-est",   "est-nord-est",
                                    "est",   "est-sud-est",      "sud-est",    "sud-sud-est",
                                    "sud",   "sud-sud-ovest",    "sud-ovest",  "ovest-sud-ovest",
                                    "ovest", "ovest-nord-ovest", "nord-ovest", "nord-nord-ovest"};
const char* const months[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
const char* const weekdays[7] = {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"};

// One object in view and its place in the order of brightness: the Sun and
// the Moon first, then by the class the screen draws it with, a planet
// before a star of the same class.
struct Seen {
  const char* name;
  int rank;
};

// Whole degrees of a centidegree value, to the nearest.
int whole_degrees(int centidegrees) { return (centidegrees + 50) / 100; }

std::string degrees_with_comma(int centidegrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%d,%02d°", std::abs(centidegrees) / 100, std::abs(centidegrees) % 100);
  return text;
}

// Where a direction (centidegrees) lands on the screen of the view in
// ViewFrame, if it does: inside the frame and above the panorama.
bool in_view(int16_t altitude, uint16_t azimuth) {
  if (!project_object(altitude, azimuth)) return false;
  return screen_x >= 0 && screen_x < screen_width && screen_y >= 0 && screen_y < horizon_row;
}

// A catalogue entry's place for the last sky pass, within the pass's declination window.
bool entry_in_view(int entry) {
  const int16_t dec = Catalogue.declination[entry];
  if (dec < dec_min || dec > dec_max) return false;
  const int16_t hour = hour_angle(static_cast<uint16_t>(local_sidereal_time), Catalogue.right_ascension[entry]);
  int16_t altitude = 0;
  uint16_t azimuth = 0;
  return horizontal_position(dec, hour, &altitude, &azimuth) && in_view(altitude, azimuth);
}

void add_bodies(std::vector<Seen>* seen) {
  if (!planets_on) return;
  for (int b = 0; b < body_count; ++b) {
    if (!Bodies.above[b] || !in_view(Bodies.altitude[b], Bodies.azimuth[b])) continue;
    const int rank = b == body_sun ? -2 : b == body_moon ? -1 : 2 * Bodies.star_code[b];
    seen->push_back({body_names[b], rank});
  }
}

// The names table lists the drawn stars brightest first.
void add_named_stars_and_constellations(std::vector<Seen>* stars, std::vector<const char*>* constellations) {
  static bool names_read = false;
  if (name_count == 0 && !names_read) load_names();
  names_read = true;
  for (int i = 0; i < name_count; ++i) {
    const bool star = Names.kind[i] == name_drawn_star;
    if (!star && Names.kind[i] != name_constellation) continue;
    if (!entry_in_view(Names.entry[i])) continue;
    if (star) {
      stars->push_back({Names.text[i], 2 * Catalogue.object_code[Names.entry[i]] + 1});
    } else {
      constellations->push_back(Names.text[i]);
    }
  }
}

std::string joined(const std::vector<const char*>& names, size_t most) {
  std::string text;
  for (size_t i = 0; i < names.size() && i < most; ++i) text += (i ? ", " : "") + std::string(names[i]);
  return text;
}

std::string view_sentence(int azimuth, int altitude) {
  const int centre = altitude + centre_above_bottom;
  char text[160];
  std::snprintf(text, sizeof text, "Vista verso %s, azimut %d°, altezza %d° al centro%s.",
                directions[((azimuth + 1125) / 2250) % 16], whole_degrees(azimuth) % 360, whole_degrees(centre),
                altitude <= horizon_shown_below ? ", con l'orizzonte in basso" : "");
  return text;
}

std::string time_and_place_sentence() {
  char zone[16] = "T.U.";
  if (time_zone != 0) std::snprintf(zone, sizeof zone, "T.U. %+d", time_zone);
  char text[200];
  std::snprintf(text, sizeof text, "Ora locale %02d:%02d di %s %d %s %d (%s), a %s %s, %s %s.", LocalDate.hour,
                LocalDate.minute, weekdays[LocalDate.weekday % 7], LocalDate.day, months[(LocalDate.month + 11) % 12],
                LocalDate.year, zone, degrees_with_comma(latitude).c_str(), latitude < 0 ? "S" : "N",
                degrees_with_comma(longitude).c_str(), longitude > 0 ? "O" : "E");
  return text;
}

}  // namespace

std::string sky_in_words(int view_azimuth_now, int view_altitude_now) {
  // The drawing's own frame and last position are put back, whatever the words needed.
  const ViewFrameRecord frame = ViewFrame;
  const int16_t x = screen_x, y = screen_y;
  fill_view_frame(static_cast<int16_t>(view_azimuth_now), static_cast<int16_t>(view_altitude_now));
  std::vector<Seen> seen;
  std::vector<const char*> constellations;
  add_bodies(&seen);
  add_named_stars_and_constellations(&seen, &constellations);
  ViewFrame = frame;
  screen_x = x;
  screen_y = y;
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.rank < b.rank; });
  std::vector<const char*> names;
  for (const Seen& s : seen) names.push_back(s.name);

  std::string text = view_sentence(view_azimuth_now, view_altitude_now) + " " + time_and_place_sentence();
  text +=
      names.empty() ? " Nessuna stella con nome in vista." : " In vista: " + joined(names, most_objects_named) + ".";
  if (!constellations.empty()) text += " Costellazioni: " + joined(constellations, most_constellations_named) + ".";
  return text;
}
