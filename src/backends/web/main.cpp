// vorq in the browser: the planetarium on the page's canvas. The page passes
// the options of its address: --now, --city NAME (the city file is fetched
// then, on first use), and --here LAT,LON,ZONE for the device's position
// (decimal degrees, north and east positive) and the browser's time zone.
#include <emscripten.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backends/places/places.h"
#include "backends/web/saved_settings.h"
#include "shell/shell.h"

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

// The options of the page's address; returns 0 or the exit status.
int take_options(int argc, char** argv) {
  HereAndNow here_and_now;
  const char* here = nullptr;
  for (int i = 1; i < argc; ++i) {
    const int taken = take_here_and_now_option("vorq", argc, argv, &i, &here_and_now);
    if (taken == 1) continue;
    if (taken != 0) return taken;
    if (std::strcmp(argv[i], "--here") == 0 && i + 1 < argc) {
      here = argv[++i];
      continue;
    }
    std::fprintf(stderr, "vorq: unrecognized option '%s'\n", argv[i]);
    return 2;
  }
  // The city file is not part of the page's data: it comes when a city is asked for.
  if (here_and_now.city_given && access(city_file_name, F_OK) != 0)
    emscripten_wget(city_file_name, (std::string(program_folder) + "/" + city_file_name).c_str());
  if (int status = start_here_and_now("vorq", here_and_now); status != 0) return status;
  return here ? start_here(here) : 0;
}

}  // namespace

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
