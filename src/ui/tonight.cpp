#include "ui/tonight.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "display/object_lookup.h"
#include "platform/graphics.h"
#include "sky/catalogue.h"
#include "sky/constellations.h"
#include "sky/designations.h"
#include "sky/names.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "state/key_byte.h"
#include "state/sky_state.h"
#include "ui/date_names.h"
#include "ui/panel.h"

TonightFacts Tonight;
TonightText TonightLines;
const char* best_placed_missing = nullptr;

namespace {

constexpr int most_best_stars = 8;                    // of the list, the rest Messier objects
constexpr double evening_without_dusk = 10.0 / 24.0;  // days after the night's start: 22:00
constexpr const char* no_time = "--:--";
constexpr int clock_text_size = 16;  // bytes of "HH:MM" with room for any int16_t
// The eight points of the compass, from north through east.
constexpr const char* compass_points[8] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};

// ---- the panel ----
constexpr int16_t panel_x = 8;
constexpr int16_t panel_y = 12;
constexpr int16_t panel_width = 623;
constexpr int16_t title_y = 22;
constexpr int16_t first_line_y = 42;
constexpr int16_t line_height = 13;
constexpr int16_t text_x = 18;
constexpr int16_t column_width = 7;  // pixels a character of the table takes, whatever its glyph

// A line drawn one character a column, so that the table's columns stand in line.
void draw_in_columns(int16_t y, const char* line) {
  char glyph[2] = {0, 0};
  for (int16_t i = 0; line[i] != '\0'; ++i) {
    glyph[0] = line[i];
    outtextxy(text_x + i * column_width, y, glyph);
  }
}

// The instant the facts of a body are taken at: its transit, or the middle of the night.
double body_instant(const RiseSet& events, const NightWindow& night) {
  return event_happens(events.transit) ? events.transit : 0.5 * (night.start + night.end);
}

// The evening's instant: the end of the astronomical dusk, or of the darkest
// dusk the night has, or 22:00 local time.
double evening_instant(const SunNight& sun, const NightWindow& night) {
  for (double t : {sun.astronomical_dusk, sun.nautical_dusk, sun.civil_dusk})
    if (event_happens(t)) return t;
  return night.start + evening_without_dusk;
}

// The magnitude of a named entry from its designations: a star's, or a
// Messier object's; 99 when nomi.dat gives none.
double named_magnitude(uint16_t entry) {
  const int star = star_of_entry(entry);
  if (star >= 0) return Stars.magnitude[star] / 100.0;
  const SkyObject object = object_of_entry(entry);
  if (object.kind == object_messier) return MessierObjects.magnitude[object.index] / 10.0;
  return 99.0;
}

void add_best(int16_t record, double altitude, double azimuth) {
  TonightFacts& f = Tonight;
  const int16_t k = f.best_count++;
  double ra = 0.0, dec = 0.0;
  catalogue_j2000_place(Names.entry[record], &ra, &dec);
  f.best_name[k] = record;
  f.best_magnitude[k] = named_magnitude(Names.entry[record]);
  f.best_altitude[k] = altitude;
  f.best_azimuth[k] = azimuth;
  f.best_constellation[k] = static_cast<int16_t>(constellation_of(ra, dec));
  RiseSet events;
  star_events(ra, dec, f.night, &events);
  f.best_transit[k] = events.transit;
}

// The names of one kind (stars, or Messier objects) above best_placed_altitude
// at the evening's instant, into the list while it has fewer than most
// entries, brightest first.
void add_brightest_of_kind(uint8_t kind, int most) {
  TonightFacts& f = Tonight;
  static int16_t high[name_capacity];
  static double high_altitude[name_capacity], high_azimuth[name_capacity], high_magnitude[name_capacity];
  int count = 0;
  for (int16_t r = 0; r < name_count; ++r) {
    if (Names.kind[r] != kind) continue;
    double ra = 0.0, dec = 0.0, altitude = 0.0, azimuth = 0.0;
    catalogue_j2000_place(Names.entry[r], &ra, &dec);
    star_sighting(ra, dec, f.night, f.evening, &altitude, &azimuth);
    if (altitude < best_placed_altitude) continue;
    high[count] = r;
    high_altitude[count] = altitude;
    high_azimuth[count] = azimuth;
    high_magnitude[count++] = named_magnitude(Names.entry[r]);
  }
  while (f.best_count < most && count > 0) {
    int brightest = 0;
    for (int i = 1; i < count; ++i)
      if (high_magnitude[i] < high_magnitude[brightest]) brightest = i;
    add_best(high[brightest], high_altitude[brightest], high_azimuth[brightest]);
    --count;
    high[brightest] = high[count];
    high_altitude[brightest] = high_altitude[count];
    high_azimuth[brightest] = high_azimuth[count];
    high_magnitude[brightest] = high_magnitude[count];
  }
}

// The list in order of magnitude, brightest first (an insertion sort: it is short).
void sort_best_by_magnitude() {
  TonightFacts& f = Tonight;
  for (int i = 1; i < f.best_count; ++i)
    for (int k = i; k > 0 && f.best_magnitude[k] < f.best_magnitude[k - 1]; --k) {
      std::swap(f.best_name[k], f.best_name[k - 1]);
      std::swap(f.best_magnitude[k], f.best_magnitude[k - 1]);
      std::swap(f.best_altitude[k], f.best_altitude[k - 1]);
      std::swap(f.best_azimuth[k], f.best_azimuth[k - 1]);
      std::swap(f.best_constellation[k], f.best_constellation[k - 1]);
      std::swap(f.best_transit[k], f.best_transit[k - 1]);
    }
}

// The brightest named stars high at the evening's instant, then the
// brightest Messier objects high then, as many as the list takes; brightest first.
void find_best_placed() {
  Tonight.best_count = 0;
  if (best_placed_missing) return;
  add_brightest_of_kind(name_drawn_star, most_best_stars);
  add_brightest_of_kind(name_messier, most_best_placed);
  sort_best_by_magnitude();
}

// ---- the lines ----

void add_line(const char* format, ...) {
  if (TonightLines.count >= most_tonight_lines) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(TonightLines.lines[TonightLines.count++], tonight_width + 1, format, args);
  va_end(args);
}

// "HH:MM" of an event on the clocks of the zone in use, or "--:--".
const char* clock_text(double t, char text[clock_text_size]) {
  if (!event_happens(t)) return no_time;
  LocalClock clock;
  local_clock_of(t, &clock);
  std::snprintf(text, clock_text_size, "%02d:%02d", clock.date.hour, clock.date.minute);
  return text;
}

const char* compass_point(double azimuth) {
  return compass_points[static_cast<int>(std::floor(azimuth / 45.0 + 0.5)) % 8];
}

void write_heading() {
  const TonightFacts& f = Tonight;
  const double lat = latitude / 100.0, lon = -longitude / 100.0;
  LocalClock start;
  local_clock_of(f.night.start, &start);
  const int offset = start.offset_minutes < 0 ? -start.offset_minutes : start.offset_minutes;
  add_line("Notte del %d %s %d   lat. %.2f %c  long. %.2f %c   ora UT%c%02d:%02d", f.night.day,
           month_name(f.night.month), f.night.year, std::fabs(lat), lat < 0 ? 'S' : 'N', std::fabs(lon),
           lon < 0 ? 'O' : 'E', start.offset_minutes < 0 ? '-' : '+', offset / 60, offset % 60);
}

void write_sun() {
  const SunNight& s = Tonight.sun;
  char a[clock_text_size], b[clock_text_size], c[clock_text_size], d[clock_text_size];
  if (s.always_up) {
    add_line("Sole: sempre sopra l'orizzonte (sole di mezzanotte)");
  } else if (s.never_up) {
    add_line("Sole: sempre sotto l'orizzonte (notte polare)");
  } else {
    add_line("Tramonto del Sole %s", clock_text(s.set, a));
  }
  add_line("Crepuscolo  civile %s   nautico %s   astronomico %s", clock_text(s.civil_dusk, a),
           clock_text(s.nautical_dusk, b), clock_text(s.astronomical_dusk, c));
  add_line("Alba        astronomica %s   nautica %s   civile %s", clock_text(s.astronomical_dawn, a),
           clock_text(s.nautical_dawn, b), clock_text(s.civil_dawn, c));
  if (!s.always_up && !s.never_up) add_line("Levata del Sole %s", clock_text(s.rise, d));
}

void write_body(int body) {
  const TonightFacts& f = Tonight;
  const RiseSet& e = f.bodies[body];
  char rise[clock_text_size], transit[clock_text_size], set[clock_text_size], culmination[32] = "";
  if (event_happens(e.transit))
    std::snprintf(culmination, sizeof culmination, "%s %5.1f", clock_text(e.transit, transit), e.transit_altitude);
  else
    std::snprintf(culmination, sizeof culmination, "%s", no_time);
  char extra[64] = "";
  const char* always = e.always_up ? "  sempre sopra l'orizzonte" : e.never_up ? "  sempre sotto l'orizzonte" : "";
  if (body == body_moon)
    std::snprintf(extra, sizeof extra, "  illuminata %d%%%s", static_cast<int>(std::lround(f.moon_fraction * 100.0)),
                  always);
  else
    std::snprintf(extra, sizeof extra, "%s", always);
  add_line("%-9s %-5s  %-16s %-5s    %-4s  %5.1f%s", body_names[body], clock_text(e.rise, rise), culmination,
           clock_text(e.set, set), constellation_abbreviations[f.constellation[body]], f.magnitude[body], extra);
}

void write_best_placed() {
  const TonightFacts& f = Tonight;
  char at[clock_text_size];
  add_line("");
  if (best_placed_missing) {
    add_line("Ben visibili: elenco non disponibile, manca il file %s", best_placed_missing);
    return;
  }
  if (f.best_count == 0) return;
  add_line("Ben visibili alle %s:", clock_text(f.evening, at));
  for (int k = 0; k < f.best_count; ++k) {
    char transit[clock_text_size];
    add_line("  %-18s %-4s mag. %4.1f  alt. %4.1f  %-2s  culmina %s", Names.text[f.best_name[k]],
             constellation_abbreviations[f.best_constellation[k]], f.best_magnitude[k], f.best_altitude[k],
             compass_point(f.best_azimuth[k]), clock_text(f.best_transit[k], transit));
  }
}

}  // namespace

int compute_tonight(const NightWindow& night) {
  TonightFacts& f = Tonight;
  f.night = night;
  if (!sun_night(night, &f.sun)) return 0;
  for (int b = body_sun; b < body_count; ++b) {
    body_events(b, night, &f.bodies[b]);
    const double t = body_instant(f.bodies[b], night);
    double ra = 0.0, dec = 0.0;
    body_j2000_place(b, t, &ra, &dec);
    f.constellation[b] = static_cast<int16_t>(constellation_of(ra, dec));
    f.magnitude[b] = body_magnitude(b, t);
  }
  f.moon_fraction = moon_illuminated_fraction(body_instant(f.bodies[body_moon], night));
  f.evening = evening_instant(f.sun, night);
  find_best_placed();
  return 1;
}

void write_tonight_lines() {
  TonightLines.count = 0;
  write_heading();
  write_sun();
  add_line("");
  add_line("%-9s %-5s  %-16s %-9s%-5s %s", "Astro", "Sorge", "Culmina (alt.)", "Tramonta", "Cost.", " Mag.");
  for (int b = body_moon; b < body_count; ++b) write_body(b);
  write_best_placed();
}

int tonight_of_current_instant() {
  // The names are read only when a list first needs them, unless --names read them at start-up.
  best_placed_missing = name_count > 0 || load_names() ? nullptr : names_file_name;
  NightWindow night;
  if (!night_of_instant(julian_day, &night) || !compute_tonight(night)) return 0;
  write_tonight_lines();
  return 1;
}

void show_tonight() {
  last_scancode = 0;
  const bool known = tonight_of_current_instant();
  const int16_t lines = known ? TonightLines.count : 1;
  const int16_t height = static_cast<int16_t>(first_line_y - panel_y + lines * line_height + 6);
  draw_panel(panel_x, panel_y, panel_width, height, bright_colour(1, 3), bright_colour(1, 4), bright_colour(1, 2));
  setcolor(bright_colour(1, 8));
  outtextxy(276, title_y, "*   S T A S E R A   *");
  if (!known) {
    outtextxy(text_x, first_line_y, "Effemeridi valide solo dall'anno 1000 al 3000");
  } else {
    for (int16_t i = 0; i < TonightLines.count; ++i)
      draw_in_columns(static_cast<int16_t>(first_line_y + i * line_height), TonightLines.lines[i]);
  }
  wait_for_key();
  last_scancode = 0;
}
