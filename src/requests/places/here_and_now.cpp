// The session's options of place and time, --now and --city, and the start they make.
#include "requests/places/here_and_now.h"

#include <cstdio>
#include <string>

#include "requests/command_line/command_line.h"
#include "requests/places/places.h"
#include "shell/shell.h"

// Options are taken one argument at a time into HereAndNow, a later city replacing an earlier one;
// only start_here_and_now, called once they are all read, looks the city up and sets the session's
// start variables.
int start_at_city(const char* program, const std::string& name) {
  static CityFile file;
  CityChoice choice;
  if (int status = choose_city(program, name, &file, &choice); status != 0) return status;
  // Reached only when choose_city succeeds, so a failed look-up leaves both place and zone as they
  // were.
  std::snprintf(start_place_text, sizeof start_place_text, "%s", choice.place_text.c_str());
  std::snprintf(start_zone, sizeof start_zone, "%s", choice.zone.c_str());
  return 0;
}

int take_here_and_now_option(const char* program, int argc, char** argv, int* i, HereAndNow* options) {
  const std::string arg = argv[*i];
  if (arg == "--now" || arg == "--adesso") {
    options->now = true;
    return 1;
  }
  for (const char* name : {"--city", "--citta"}) {
    const std::string n = name;
    // Comparing the '=' too keeps "--cityx=Roma" out; for "--city=Roma" the value starts at index
    // 7.
    if (arg.compare(0, n.size() + 1, n + "=") == 0) {
      options->city_given = true;
      options->city = arg.substr(n.size() + 1);
      return 1;
    }
    if (arg != n) continue;
    if (*i + 1 >= argc) {
      std::fprintf(stderr, "%s: %s: needs the name of a city (try '%s --help')\n", program, name,
                   typed_command(program));
      return 2;
    }
    options->city_given = true;
    // Leaves *i on the value itself, so the caller still steps on by one.
    options->city = argv[++*i];
    return 1;
  }
  return 0;
}

int start_here_and_now(const char* program, const HereAndNow& options) {
  start_at_current_minute = options.now;
  // An empty name, as from "--city=", succeeds without reading the city file.
  if (!options.city_given || options.city.empty()) return 0;
  return start_at_city(program, options.city);
}
