// vorq in the browser: the planetarium on the page's canvas. The page passes
// --planets when its switch is on; --address=QUERY with its address's query,
// whose sky (a sky link) the program is then set to with its own keys; and
// --now, --city NAME (the city file is fetched then, on first use) and
// --here LAT,LON,ZONE for the device's position (decimal degrees, north and
// east positive) and the browser's time zone; --names and --night with the
// page's other two switches.
#include <emscripten.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "astro/followed_zone.h"
#include "backends/web/page.h"
#include "backends/web/saved_settings.h"
#include "backends/web/sky_words.h"
#include "display/star_names.h"
#include "platform/dos.h"
#include "platform/screen.h"
#include "requests/places/here_and_now.h"
#include "requests/places/places.h"
#include "requests/sky_link/sky_link.h"
#include "shell/shell.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "state/sky_state.h"

namespace {

// Tells the page that the program has ended, so that it can say so and offer a new start.
// clang-format off
EM_JS(void, tell_page_program_ended, (int status), {
  if (Module['onProgramEnd']) Module['onProgramEnd'](status);
});
// clang-format on

// The device's place and the browser's zone: "44.49,11.34,Europe/Rome".
int start_here(const char* here) {
  double lat = 0.0, lon = 0.0;
  int zone_at = 0;
  if (std::sscanf(here, "%lf,%lf,%n", &lat, &lon, &zone_at) != 2 || zone_at == 0 || !(std::fabs(lat) <= 90.0) ||
      !(std::fabs(lon) <= 180.0)) {
    std::fprintf(stderr, "vorq: --here: give LAT,LON,ZONE (not '%s')\n", here);
    return 2;
  }
  // The program counts longitude positive to the west.
  const std::string text =
      place_row_text(static_cast<int16_t>(std::lround(lat * 100.0)), static_cast<int16_t>(std::lround(-lon * 100.0)));
  std::snprintf(start_place_text, sizeof start_place_text, "%s", text.c_str());
  std::snprintf(start_zone, sizeof start_zone, "%s", here + zone_at);
  return 0;
}

// Tells the page what became of its address: 1 and the pair that was wrong,
// or 0 when its sky is being set, with a note to show or "".
// clang-format off
EM_JS(void, tell_page_sky_link, (int wrong, const char* text), {
  if (Module['onSkyLink']) Module['onSkyLink'](wrong !== 0, UTF8ToString(text));
});
// clang-format on

constexpr const char* address_option = "--address=";

// Tells the page what became of the city asked for: its kind ("file_missing",
// "file_damaged", "unknown_name", "namesakes"), the name asked for or found,
// and the near names or the other places' countries, separated by "; ".
// clang-format off
EM_JS(void, tell_page_city, (const char* kind, const char* name, const char* others, int count), {
  if (Module['onCityNote']) Module['onCityNote'](UTF8ToString(kind), UTF8ToString(name), UTF8ToString(others), count);
});
// clang-format on

// Tells the page that the zone row's whole hours put the local time shown off
// the clocks there: the zone, its offset and how far ahead the time shown runs (minutes).
// clang-format off
EM_JS(void, tell_page_zone_off, (const char* zone, int offset_minutes, int shown_ahead), {
  if (Module['onZoneOff']) Module['onZoneOff'](UTF8ToString(zone), offset_minutes, shown_ahead);
});
// clang-format on

std::string joined_names(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : "; ") + n;
  return text;
}

const char* trouble_name(CityTrouble trouble) {
  switch (trouble) {
    case CityTrouble::file_missing: return "file_missing";
    case CityTrouble::file_damaged: return "file_damaged";
    case CityTrouble::unknown_name: return "unknown_name";
    case CityTrouble::unknown_zone: return "unknown_zone";
    case CityTrouble::none: break;
  }
  return "";
}

// The city of the page's address or field: its place and zone, told to the
// page when it was one of several of its name. A city that cannot be had is
// told too, and the program starts as it always does.
void start_at_page_city(const std::string& name) {
  static CityFile file;
  CityChoice choice;
  CityLookup lookup;
  const CityTrouble trouble = look_up_city(name, &file, &choice, &lookup);
  if (trouble != CityTrouble::none) {
    tell_page_city(trouble_name(trouble), name.c_str(), joined_names(lookup.near).c_str(), 0);
    return;
  }
  if (lookup.match.namesakes > 0) {
    tell_page_city("namesakes", lookup.label.c_str(), joined_names(lookup.match.other_countries).c_str(),
                   lookup.match.namesakes + 1);
  }
  std::snprintf(start_place_text, sizeof start_place_text, "%s", choice.place_text.c_str());
  std::snprintf(start_zone, sizeof start_zone, "%s", choice.zone.c_str());
}

// Where the place's zone is not of whole hours, the page says how far the
// local time shown is off, as the program's own note does on its console.
void tell_zone_off_at_start() {
  int16_t minutes = 0;
  if (!start_zone[0] || !zone_minutes_at(start_zone, jd_of_clock_minute(dos_clock_seconds()), &minutes)) return;
  const int16_t ahead = static_cast<int16_t>(whole_hours_of(minutes) * 60 - minutes);
  if (ahead != 0) tell_page_zone_off(start_zone, minutes, ahead);
}

// The first option that does not stand alone, or the last one when only their
// combination fails (a time-lapse's start before 1900, say).
std::string wrong_pair(const std::vector<AddressOption>& options, const RenderStart& start) {
  RenderOptions ignored;
  std::string error;
  for (const AddressOption& o : options) {
    if (!parse_sky_options({o.option}, start, &ignored, &error)) return o.pair;
  }
  return options.back().pair;
}

// A sky link's keys go to the program from its start; a link that does not
// hold is told to the page, and the program starts as it always does.
// The page's ?now (or ?city) sets the instant: a link that gives no date or
// time keeps it, and one that gives one of them takes the rest from the clock.
void follow_address(const std::string& query, bool now) {
  std::vector<AddressOption> options;
  std::string bad;
  std::vector<std::string> ignored;
  if (!address_options(query, &options, &bad, &ignored)) {
    tell_page_sky_link(1, shown_pair(bad).c_str());
    return;
  }
  for (const std::string& pair : ignored)
    std::fprintf(stderr, "vorq: the address's '%s' is not one of its options: ignored\n", shown_pair(pair).c_str());
  if (options.empty()) return;
  const RenderStart start = program_start();
  std::vector<std::string> args;
  for (const AddressOption& o : options) args.push_back(o.option);
  RenderOptions sky;
  std::string error;
  if (!parse_sky_options(args, start, &sky, &error)) {
    tell_page_sky_link(1, wrong_pair(options, start).c_str());
    return;
  }
  // A view by name is aimed as --render aims its picture; a name not known,
  // or an object below the horizon then, is told like any wrong pair.
  if (!sky.view_name.empty() && aim_at_name(&sky, &error) != 0) {
    tell_page_sky_link(1, ("view=" + sky.view_name).c_str());
    return;
  }
  if (now) {
    sky.now = true;
    sky.instant_kept = !sky.date_given && !sky.time_given;
    settle_city_and_now(&sky, start);
  }
  // The link's own choice, whatever the page's switch says, so its sky is the one it was made of.
  planets_on = sky.planets;
  leave_settings_unstored();
  play_sky_link(sky_keys(sky, start));
  // A body turned to without the planets is not drawn: the page says how to see it.
  tell_page_sky_link(0,
                     sky.hidden_body.empty() ? "" : (sky.hidden_body + " si vede con «Luna e pianeti» acceso").c_str());
}

// The options of the page's address; returns 0 or the exit status.
int take_options(int argc, char** argv) {
  HereAndNow here_and_now;
  const char* here = nullptr;
  std::string query;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--planets") {
      planets_on = true;
      continue;
    }
    if (arg.rfind(address_option, 0) == 0) {
      query = arg.substr(std::string(address_option).size());
      continue;
    }
    const int taken = take_here_and_now_option("vorq", argc, argv, &i, &here_and_now);
    if (taken == 1) continue;
    if (taken != 0) return taken;
    if (std::strcmp(argv[i], "--here") == 0 && i + 1 < argc) {
      here = argv[++i];
      continue;
    }
    if (std::strcmp(argv[i], "--names") == 0) {
      star_names_on = true;
      continue;
    }
    if (std::strcmp(argv[i], "--night") == 0) {
      night_mode = true;
      continue;
    }
    if (std::strcmp(argv[i], "--precise") == 0) {
      precise_sky = true;
      continue;
    }
    std::fprintf(stderr, "vorq: unrecognized option '%s'\n", argv[i]);
    return 2;
  }
  // The city file is not part of the page's data: it comes when a city is asked for.
  const bool city_asked = here_and_now.city_given && !here_and_now.city.empty();
  if (city_asked && access(city_file_name, F_OK) != 0)
    emscripten_wget(city_file_name, (std::string(program_folder) + "/" + city_file_name).c_str());
  start_at_current_minute = here_and_now.now ? 1 : 0;
  if (city_asked) start_at_page_city(here_and_now.city);
  if (here) {
    if (int status = start_here(here); status != 0) return status;
  }
  tell_zone_off_at_start();
  follow_address(query, here_and_now.now);
  return 0;
}

}  // namespace

// The query of the address that brings back the sky shown now, for the page's link button.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorq_sky_address() {
  static std::string query;
  query = sky_address_query();
  return query.c_str();
}

// The sky on the canvas in words, for the page's text alternative of it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorq_sky_in_words() {
  static std::string words;
  words = sky_in_words(view_azimuth, view_altitude);
  return words.c_str();
}

// The view the key loop holds, for the page's compass calibration (centidegrees:
// azimuth from north through east, altitude of the bottom edge).
extern "C" EMSCRIPTEN_KEEPALIVE int vorq_view_azimuth() { return view_azimuth; }
extern "C" EMSCRIPTEN_KEEPALIVE int vorq_view_altitude() { return view_altitude; }

int main(int argc, char** argv) {
  int status = 1;
  if (chdir(program_folder) == 0) {
    restore_settings();
    status = take_options(argc, argv);
    if (status == 0) {
      status = vorq_main();
      keep_settings();
    }
  }
  tell_page_program_ended(status);
  return status;
}
