/*
 * Builds the text about a sky object in info_lines and shows it in a panel until a key or click
 * closes it. describe_object or describe_empty_sky must run before show_info, which only draws the
 * lines they leave. The rise, culmination and set come from three neighbouring nights, out of
 * which one passage is picked around julian_day.
 */
#include "ui/info_panel.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "display/object_places.h"
#include "platform/graphics.h"
#include "sky/almanac.h"
#include "sky/constellations.h"
#include "sky/designations.h"
#include "sky/planets.h"
#include "state/key_byte.h"
#include "state/pointer.h"
#include "state/sky_state.h"
#include "ui/panel.h"

char info_lines[info_line_capacity][info_line_bytes];
int16_t info_line_count = 0;
bool info_shown = false;

namespace {

constexpr int16_t info_left = 170;
constexpr int16_t info_top = 110;
constexpr int16_t info_width = 300;
constexpr int16_t text_left = info_left + 12;
constexpr int16_t first_row = info_top + 38;  // the title stands above, at info_top + 12
constexpr int16_t row_height = 16;
constexpr const char* info_title = "*   I N F O   *";

// The three nights round the instant's: events that begin or end a passage may fall in the one before or after.
constexpr int nights_searched = 3;

// The three times belong to one passage and may come from different nights, unlike a RiseSet,
// which holds the result of one night.
struct Events {
  double rise, transit, set;  // days, UT, or no_event
  uint8_t always_up, never_up;
};

void add_line(const char* format, ...) {
  // A line past the capacity is dropped silently, and vsnprintf cuts a long one to fit its row.
  if (info_line_count >= info_line_capacity) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(info_lines[info_line_count++], info_line_bytes, format, args);
  va_end(args);
}

const char* const messier_kind_words[messier_kind_last + 1] = {
    "",         "ammasso globulare",  "ammasso aperto",  "galassia", "nebulosa planetaria",
    "nebulosa", "resto di supernova", "gruppo di stelle"};

// The name of the constellation a J2000 place lies in, in the program's Italian.
const char* constellation_name(double right_ascension, double declination) {
  const char* abbreviation = constellation_abbreviation(right_ascension, declination);
  for (int c = 0; c < constellation_total; ++c) {
    if (std::strcmp(Constellations.abbreviation[c], abbreviation) != 0) continue;
    // Static because its address is returned; the next call overwrites it, so the name must be
    // used before then.
    static char name[object_name_bytes];
    object_name({object_constellation, static_cast<int16_t>(c)}, name);
    return name;
  }
  return abbreviation;
}

void add_kind_and_brightness(const SkyObject& o) {
  switch (o.kind) {
    // Star magnitudes are stored in hundredths and Messier ones in tenths: 146 prints 1.5 here, 58
    // prints 5.8 below.
    case object_star: add_line("stella   MAGNITUDINE %.1f", Stars.magnitude[o.index] / 100.0); break;
    case object_messier:
      add_line("%s   MAGNITUDINE %.1f", messier_kind_words[MessierObjects.kind[o.index]],
               MessierObjects.magnitude[o.index] / 10.0);
      break;
    case object_constellation: add_line("costellazione"); break;
    default:
      if (o.index == body_moon) {
        add_line("satellite   ILLUMINATA %d%%",
                 static_cast<int>(std::lround(100.0 * moon_illuminated_fraction(julian_day))));
      } else {
        add_line("%s   MAGNITUDINE %.1f", o.index == body_sun ? "stella" : "pianeta",
                 body_magnitude(o.index, julian_day));
      }
      break;
  }
}

// A star's designation and number, or a Messier object's number and common name.
void add_designation(const SkyObject& o, const char* shown) {
  if (o.kind == object_messier) {
    // Shown by its common name, the number follows.
    if (messier_common_name(o.index)[0]) add_line("M%d", o.index + 1);
    return;
  }
  if (o.kind != object_star) return;
  char designation[object_name_bytes];
  star_designation(o.index, designation);
  // A star without a name of its own is shown by its designation: said once.
  if (std::strcmp(designation, shown) == 0) return;
  // A designation that begins with HIP already gives the number, so it is not printed twice.
  if (std::strncmp(designation, "HIP", 3) == 0) {
    add_line("%s", designation);
  } else {
    add_line("%s   HIP %u", designation, static_cast<unsigned>(Stars.hip[o.index]));
  }
}

void events_of(const SkyObject& o, const ObjectPlace& p, const NightWindow& night, RiseSet* e) {
  if (o.kind == object_body) {
    // A failed search counts as a night without events, so passage passes over it.
    if (!body_events(o.index, night, e)) *e = {no_event, no_event, no_event, 0.0, 0, 0};
  } else {
    star_events(p.right_ascension, p.declination, night, e);
  }
}

// The passage the object is in or, below the horizon, the next one: the rise
// that began it, its culmination and the set that ends it.
Events passage(const SkyObject& o, const ObjectPlace& p) {
  NightWindow nights[nights_searched];
  RiseSet found[nights_searched];
  Events e{no_event, no_event, no_event, 0, 0};
  // The middle night is found first because its start and end locate the other two. If one of the
  // three fails, no time and no flag is set, and add_times prints nothing.
  if (!night_of_instant(julian_day, &nights[1]) || !night_of_instant(nights[1].start - 0.5, &nights[0]) ||
      !night_of_instant(nights[1].end + 0.5, &nights[2]))
    return e;
  for (int n = 0; n < nights_searched; ++n) events_of(o, p, nights[n], &found[n]);
  double last_rise = no_event, last_set = no_event;
  for (const RiseSet& r : found) {
    if (event_happens(r.rise) && r.rise <= julian_day && r.rise > last_rise) last_rise = r.rise;
    if (event_happens(r.set) && r.set <= julian_day && r.set > last_set) last_set = r.set;
  }
  // Up means that no set followed the latest rise. At 100.3, a rise at 100.1 after a set at 99.6
  // gives up, and the passage began at 100.1. A rise at 99.1 and a set at 99.6 give down, and the
  // earliest rise after 100.3 is taken instead.
  const bool up = event_happens(last_rise) && (!event_happens(last_set) || last_set < last_rise);
  e.rise = up ? last_rise : no_event;
  for (const RiseSet& r : found)
    if (!up && event_happens(r.rise) && r.rise > julian_day && (!event_happens(e.rise) || r.rise < e.rise))
      e.rise = r.rise;
  // The earliest set after the chosen rise ends the passage; without a rise, no set is reported.
  for (const RiseSet& r : found)
    if (event_happens(e.rise) && event_happens(r.set) && r.set > e.rise && (!event_happens(e.set) || r.set < e.set))
      e.set = r.set;
  // With a rise at 100.1 and a set at 100.6, a culmination at 100.35 is kept, while 99.35 and
  // 101.35 from the neighbouring nights are rejected.
  for (const RiseSet& r : found)
    if (event_happens(e.rise) && event_happens(r.transit) && r.transit > e.rise &&
        (!event_happens(e.set) || r.transit < e.set))
      e.transit = r.transit;
  e.always_up = found[1].always_up;
  e.never_up = found[1].never_up;
  return e;
}

void add_time(const char* word, double jd) {
  if (!event_happens(jd)) return;
  LocalClock clock;
  local_clock_of(jd, &clock);
  add_line("%s %02d:%02d", word, clock.date.hour, clock.date.minute);
}

void add_times(const SkyObject& o, const ObjectPlace& p) {
  const Events e = passage(o, p);
  // With neither time, the flags of the middle night choose the line; if both are clear, nothing
  // is added.
  if (!event_happens(e.rise) && !event_happens(e.set)) {
    if (e.always_up) add_line("SEMPRE SOPRA L'ORIZZONTE");
    if (e.never_up) add_line("MAI SOPRA L'ORIZZONTE");
    return;
  }
  if (p.altitude < 0.0) add_line("SOTTO L'ORIZZONTE");
  add_time("SORGE", e.rise);
  add_time("CULMINA", e.transit);
  add_time("TRAMONTA", e.set);
}

int16_t info_colour(int16_t base) { return bright_colour(1, base); }

}  // namespace

void describe_object(const SkyObject& o) {
  info_line_count = 0;
  add_line("%s", info_title);
  char name[object_name_bytes];
  object_name(o, name);
  add_line("%s", name);
  add_kind_and_brightness(o);
  add_designation(o, name);
  ObjectPlace p;
  place_object(o, &p);
  if (o.kind != object_constellation)
    add_line("COSTELLAZIONE  %s", constellation_name(p.right_ascension, p.declination));
  // An azimuth of 359.6 rounds to 360, which the remainder turns into 0.
  add_line("AZIMUT %d   ALTEZZA %d", static_cast<int>(std::lround(p.azimuth)) % 360,
           static_cast<int>(std::lround(p.altitude)));
  // A constellation stands where its name is drawn: its place and times are those of that point.
  add_times(o, p);
  if (o.kind == object_body && !planets_on) add_line("disegnato con --planets");
}

void describe_empty_sky() {
  info_line_count = 0;
  add_line("%s", info_title);
  add_line("Nessun oggetto qui");
}

void show_info() {
  // The title is not a row: five lines make four rows, so the height is 38 + 16 * 4 + 8 = 110
  // pixels.
  const int16_t height = static_cast<int16_t>(first_row - info_top + row_height * (info_line_count - 1) + 8);
  draw_panel(info_left, info_top, info_width, height, info_colour(3), info_colour(4), info_colour(2));
  setcolor(info_colour(8));
  outtextxy(info_left + (info_width - textwidth(info_lines[0])) / 2, info_top + 12, info_lines[0]);
  for (int i = 1; i < info_line_count; ++i) outtextxy(text_left, first_row + row_height * (i - 1), info_lines[i]);
  info_shown = true;
  last_scancode = 0;
  // A click closes the panel, whichever screen it was opened from.
  const uint8_t clicks_before = clicks_taken;
  // While clicks_taken is 0, deliver_click drops clicks, so a click could not close the panel.
  take_clicks(1);
  int16_t x, y;
  while (true) {
    wait_for_key_or_click();
    if (take_click(&x, &y)) break;
    const uint8_t key = last_scancode;
    // Cleared before the next wait; otherwise a key that does not close the panel would end each
    // wait at once.
    last_scancode = 0;
    if (key == key_esc || key == key_enter) break;
  }
  // Restoring 0 also drops a click that came in the meantime.
  take_clicks(clicks_before);
  info_shown = false;
  last_scancode = 0;
}
