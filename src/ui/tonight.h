// Tonight: the facts of one night over the place, as the almanac gives them,
// and their table in Italian ("STASERA"): sunset, the dusks, the dawns and
// sunrise; the Moon and each planet with its rise, transit and set, the
// constellation it stands in and its magnitude; then the named bright stars
// and Messier objects best placed that evening.
#pragma once
#include <cstdint>

#include "sky/almanac.h"

constexpr int most_best_placed = 12;           // stars and Messier objects listed
constexpr int tonight_width = 80;              // columns of a line of the table, at most
constexpr int most_tonight_lines = 32;         // lines of the table
constexpr double best_placed_altitude = 25.0;  // degrees above the horizon at the evening's instant, at least

// The facts of one night.
struct TonightFacts {
  NightWindow night;
  SunNight sun;
  RiseSet bodies[body_count];               // body_moon.. (the Sun's own entry is unused)
  int16_t constellation[body_count];        // index in constellation_abbreviations, at transit or midnight
  double magnitude[body_count];             // at transit, or at the night's middle without one
  double moon_fraction;                     // 0..1, the Moon's lit fraction at its transit (or the night's middle)
  double evening;                           // days, UT: when the list of best placed objects is taken
  int16_t best_count;                       // 0..most_best_placed
  int16_t best_name[most_best_placed];      // record of Names
  double best_magnitude[most_best_placed];  // from nomi.dat's designations
  double best_altitude[most_best_placed];   // degrees at the evening's instant
  double best_azimuth[most_best_placed];    // degrees from north through east
  int16_t best_constellation[most_best_placed];
  double best_transit[most_best_placed];  // days, UT, or no_event
};

// The table, line by line.
struct TonightText {
  int16_t count;  // 0..most_tonight_lines
  char lines[most_tonight_lines][tonight_width + 1];
};

// ---- tonight ----
extern TonightFacts Tonight;
extern TonightText TonightLines;
extern const char*
    best_placed_missing;  // the data file the list of best placed objects lacks ("stell.dat", "nomi.dat"), else nullptr

// The facts of a night over the place (latitude, longitude), the list of
// best placed objects from the names (Names, name_count), their designations
// and the catalogue as loaded; without the list when best_placed_missing.
//   Returned: Tonight (global); 1, or 0 outside the years 1000..3000
int compute_tonight(const NightWindow& night);
// The table of Tonight; in place of the list, when best_placed_missing, a line naming the file.
//   Returned: TonightLines (global)
void write_tonight_lines();
// The night of the current instant (julian_day) in the zone in use: its
// facts and table, with the names read first when none are held. Returns 1,
// or 0 as compute_tonight.
int tonight_of_current_instant();
// Shows the table in a panel ("STASERA") over the sky until a key is
// pressed; returns with last_scancode 0.
void show_tonight();
