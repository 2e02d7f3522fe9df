/*
 * Prints the almanac of one night, as lines of text or as one JSON object. tonight_main takes the
 * program's settings, hands the sky options to parse_sky_options, puts the place and zone into the
 * program's globals, finds the night and has compute_tonight work it out; both outputs are then
 * made from the shared results. The order matters: the night is found by the local clock, so the
 * zone must be settled first, and tonight_json reads Tonight, so the computation must come before
 * it. The exit status is 2 for a bad command line and 1 when the night has no almanac or the star
 * list lacks its data.
 */
#include "requests/sky_link/tonight.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "astro/followed_zone.h"
#include "data_files.h"
#include "platform/files.h"
#include "requests/places/places.h"
#include "requests/sky_link/sky_link.h"
#include "shell/shell.h"
#include "sky/catalogue.h"
#include "sky/constellations.h"
#include "sky/names.h"
#include "sky/planets.h"
#include "state/sky_state.h"
#include "ui/settings_dialog.h"
#include "ui/tonight.h"

const char* const tonight_help =
    "  --tonight [--date YYYY-MM-DD] [--city NAME | --place LAT,LON [--zone H]]\n"
    "            [--now] [--json]\n"
    "                       print the night's almanac (also --stasera): sunset,\n"
    "                       twilights and sunrise, the Moon and the planets, the\n"
    "                       stars best placed that evening; --json prints it as\n"
    "                       one JSON object. The night runs from 12:00 local\n"
    "                       time to 12:00 of the next day; --now takes the night\n"
    "                       the current minute falls in\n";

namespace {

// The options of one sky that the almanac takes as they are.
constexpr const char* sky_options_taken[] = {"--date", "--zone", "--place", "--city", "--citta", "--now", "--adesso"};
// Indexed by body number, as Tonight.bodies is, so the order must follow the body constants.
constexpr const char* body_ids[body_count] = {"sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn"};

// --now=1 matches too and is passed on; parse_sky_options then refuses the value.
bool is_named(const std::string& arg, const char* name) {
  const size_t n = std::strlen(name);
  return arg.compare(0, n, name) == 0 && (arg.size() == n || arg[n] == '=');
}

bool is_tonight_option(const std::string& arg) { return arg == "--tonight" || arg == "--stasera"; }

// Tells parse_request whether the next argument belongs to this one. An option with '=' carries
// its value already, and the flags have none. An option with a value that is added to
// sky_options_taken must be added here as well.
bool takes_value(const std::string& arg) {
  if (arg.find('=') != std::string::npos) return false;
  for (const char* name : {"--date", "--zone", "--place", "--city", "--citta"})
    if (arg == name) return true;
  return false;
}

struct TonightRequest {
  RenderOptions sky;
  bool json = false;
};

// Reads the command line; on an error returns false with one line naming the option.
bool parse_request(int argc, char** argv, const RenderStart& start, TonightRequest* request, std::string* error) {
  std::vector<std::string> sky;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (is_tonight_option(arg)) continue;
    if (arg == "--json") {
      request->json = true;
      continue;
    }
    bool taken = false;
    // This list is narrower than what parse_sky_options accepts: --view or --plain would pass
    // there, but they mean nothing to an almanac and are refused here.
    for (const char* name : sky_options_taken) taken = taken || is_named(arg, name);
    if (!taken) {
      *error = (arg[0] == '-' ? "unrecognized option '" : "unexpected argument '") + arg + "' for --tonight";
      return false;
    }
    sky.push_back(arg);
    // The value is copied without being examined, so the -5 of --zone -5 is not mistaken for an
    // option. If it is absent, parse_sky_options reports that a value is needed.
    if (takes_value(arg) && i + 1 < argc) sky.push_back(argv[++i]);
  }
  return parse_sky_options(sky, start, &request->sky, error);
}

// The place and zone of the request, as the program holds them.
int settle_place(const char* program, const TonightRequest& request) {
  const RenderOptions& o = request.sky;
  // This is the zone of --zone or, failing that, the saved one. It is set before the city is
  // handled, so that the city's zone can replace it.
  time_zone = o.time_zone;
  // The text goes in by the same row as in the settings dialog. Without --place or --city, the
  // place that program_start loaded stays.
  if (o.place_given) apply_row_text(row_place, o.place_text.c_str());
  if (!o.city_given) return 0;
  static CityFile file;
  CityChoice choice;
  // A status other than 0 becomes the exit status of the whole command.
  if (int status = choose_city(program, o.city, &file, &choice); status != 0) return status;
  latitude = choice.city->latitude;
  longitude = choice.city->longitude;
  follow_zone_of_place(choice.zone.c_str());
  follow_zone();
  return 0;
}

// The night asked for: of --date, of the current minute (--now), or of today's date there.
int find_night(const TonightRequest& request, const RenderStart& start, NightWindow* night) {
  const RenderOptions& o = request.sky;
  // A given date wins over --now.
  if (o.date_given)
    return night_of_date(static_cast<int16_t>(o.year), static_cast<int16_t>(o.month), static_cast<int16_t>(o.day),
                         night);
  const double now = jd_of_clock_minute(start.clock_seconds);
  if (o.now) return night_of_instant(now, night);
  // Today is taken from the clock of the place, not of the machine. When it is 23:30 on the 5th in
  // universal time, a place nine hours ahead has 08:30 on the 6th and gets the night of the 6th;
  // with --now it would get the one that began at noon on the 5th.
  LocalClock today;
  local_clock_of(now, &today);
  return night_of_date(today.date.year, today.date.month, today.date.day, night);
}

// The data files the list of best placed objects is made from: the catalogue
// and the names with their designations. Returns the first that could not be
// read whole, or nullptr.
const char* read_list_data() {
  // The names are not tried when the catalogue fails, so one file at most is reported.
  if (!load_catalogue()) return catalogue_file_name;
  return load_names() ? nullptr : names_file_name;
}

void tell_missing_list_data(const char* program) {
  static char folder[4096];
  // getcwd fails when the path does not fit the buffer or the folder is gone; the message then
  // uses a plain phrase in its place.
  if (!getcwd(folder, sizeof folder)) std::snprintf(folder, sizeof folder, "the current folder");
  std::fprintf(stderr,
               "%s: --tonight: %s is missing or damaged (looked for in %s): no list of the objects best placed\n",
               program, best_placed_missing, folder);
}

// ---- the JSON ----

std::string time_json(double t) {
  // An event that does not occur that night is a bare null, without the quotes of a time.
  if (!event_happens(t)) return "null";
  LocalClock clock;
  local_clock_of(t, &clock);
  // The sign is printed on its own, so hours and minutes are split from the absolute value: -210
  // gives '-', 210 / 60 = 3 and 210 % 60 = 30, hence -03:30.
  const int offset = clock.offset_minutes < 0 ? -clock.offset_minutes : clock.offset_minutes;
  char text[48];
  std::snprintf(text, sizeof text, "\"%04d-%02d-%02dT%02d:%02d%c%02d:%02d\"", clock.date.year, clock.date.month,
                clock.date.day, clock.date.hour, clock.date.minute, clock.offset_minutes < 0 ? '-' : '+', offset / 60,
                offset % 60);
  return text;
}

std::string flag_json(uint8_t flag) { return flag ? "true" : "false"; }

// A number to its decimals, never "-0.00".
std::string number_json(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  // Negative zero compares equal to 0.0 and is replaced by the positive one. With two decimals,
  // -0.004 is scaled to -0.4 and rounds to -0.0, then prints as 0.00.
  if (rounded == 0.0) rounded = 0.0;
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  return text;
}

// A twilight that is not reached comes out as null. always_up and never_up tell the two reasons
// for a missing rise and set apart.
std::string sun_json() {
  const SunNight& s = Tonight.sun;
  return "{\"set\": " + time_json(s.set) + ", \"civil_dusk\": " + time_json(s.civil_dusk) +
         ", \"nautical_dusk\": " + time_json(s.nautical_dusk) +
         ", \"astronomical_dusk\": " + time_json(s.astronomical_dusk) +
         ", \"astronomical_dawn\": " + time_json(s.astronomical_dawn) +
         ", \"nautical_dawn\": " + time_json(s.nautical_dawn) + ", \"civil_dawn\": " + time_json(s.civil_dawn) +
         ", \"rise\": " + time_json(s.rise) + ", \"always_up\": " + flag_json(s.always_up) +
         ", \"never_up\": " + flag_json(s.never_up) + "}";
}

std::string body_json(int body) {
  const RiseSet& e = Tonight.bodies[body];
  std::string out = std::string("{\"id\": \"") + body_ids[body] + "\", \"name\": \"" + body_names[body] + "\"";
  out +=
      ", \"rise\": " + time_json(e.rise) + ", \"transit\": " + time_json(e.transit) + ", \"set\": " + time_json(e.set);
  // The altitude belongs to the moment of transit, so it is null whenever the transit is.
  out += ", \"transit_altitude\": " + (event_happens(e.transit) ? number_json(e.transit_altitude, 2) : "null");
  out += ", \"always_up\": " + flag_json(e.always_up) + ", \"never_up\": " + flag_json(e.never_up);
  out += std::string(", \"constellation\": \"") + constellation_abbreviations[Tonight.constellation[body]] + "\"";
  out += ", \"magnitude\": " + number_json(Tonight.magnitude[body], 1);
  if (body == body_moon) out += ", \"illuminated_fraction\": " + number_json(Tonight.moon_fraction, 2);
  return out + "}";
}

}  // namespace

std::string tonight_json() {
  const NightWindow& n = Tonight.night;
  char date[16];
  // The remainders bound the width of each field, so the text fits the 16 bytes of date.
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", n.year % 10000, n.month % 100, n.day % 100);
  LocalClock start;
  // utc_offset_minutes is the offset at the start of the night. Each time carries its own, so a
  // clock change during the night shows there.
  local_clock_of(n.start, &start);
  // The globals hold centidegrees, with longitude positive to the west. The output is in degrees
  // with east positive, hence the changed sign: -1220 is written as 12.20.
  std::string out = std::string("{\"date\": \"") + date + "\", \"latitude\": " + number_json(latitude / 100.0, 2) +
                    ", \"longitude\": " + number_json(-longitude / 100.0, 2) +
                    ", \"utc_offset_minutes\": " + std::to_string(start.offset_minutes) + ", \"sun\": " + sun_json() +
                    ", \"bodies\": [";
  // The Sun has its own object above, so the list starts at the Moon. The comma goes before each
  // body but the first.
  for (int b = body_moon; b < body_count; ++b) out += (b > body_moon ? ", " : "") + body_json(b);
  return out + "]}";
}

bool is_tonight_command(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (is_tonight_option(argv[i])) return true;
  return false;
}

int tonight_main(const char* program, int argc, char** argv) {
  const RenderStart start = program_start();
  TonightRequest request;
  std::string error;
  if (!parse_request(argc, argv, start, &request, &error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 2;
  }
  if (int status = settle_place(program, request); status != 0) return status;
  // The JSON has no list of the best placed stars, so the data files are not read for it. The name
  // of a missing file is kept for the message and the exit status at the end.
  if (!request.json) best_placed_missing = read_list_data();
  NightWindow night;
  // compute_tonight is called only when find_night has filled in the night.
  if (!find_night(request, start, &night) || !compute_tonight(night)) {
    std::fprintf(stderr, "%s: --tonight: no almanac for that night\n", program);
    return 1;
  }
  if (request.json) {
    std::printf("%s\n", tonight_json().c_str());
    return 0;
  }
  write_tonight_lines();
  for (int16_t i = 0; i < TonightLines.count; ++i) std::printf("%s\n", TonightLines.lines[i]);
  // Missing list data does not hold back the almanac: the lines are already printed, the notice
  // goes to standard error and the status is 1.
  if (!best_placed_missing) return 0;
  tell_missing_list_data(program);
  return 1;
}
