// The options of one sky: the command line's and the page address's, read into RenderOptions.
#include "requests/sky_link/sky_link.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "astro/calendar.h"
#include "platform/system_clock.h"
#include "requests/command_line/command_line.h"
#include "requests/places/places.h"
#include "requests/sky_link/sky_link_parts.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "state/message_text.h"
#include "state/numbers.h"
#include "state/sky_state.h"

// The tests run left to right, so days_in_month is asked only for a month from 1 to 12, and the
// year is already small enough for the int16_t cast to keep it.
bool real_date(int year, int month, int day) {
  return year >= first_year && year <= last_year && month >= 1 && month <= 12 && day >= 1 &&
         day <= days_in_month(static_cast<int16_t>(year), static_cast<int16_t>(month));
}

namespace {

// parse_render_options spells this limit as 10000 in its message for a missing --frames, so the
// two change together.
constexpr int most_frames = 10000;
constexpr int longest_step_minutes = 32000;

// Two readers share this table: is_render_command looks for a sign that a picture is wanted, and
// parse_sky_option for the options with a value. A name added here makes a command a picture
// request unless is_session_option lists it too.
const char* const option_names[] = {"--render", "--date",   "--time", "--zone",  "--place",
                                    "--view",   "--frames", "--step", "--plain", "--constellations",
                                    "--city",   "--citta",  "--now",  "--adesso"};

// The name must end the argument or be followed by '=', so --time matches --time and --time=21:30
// but not --times. A shorter argument already fails the compare, which keeps arg[n] within the
// string.
bool is_option_name(const std::string& arg, const char* name) {
  const size_t n = std::strlen(name);
  return arg.compare(0, n, name) == 0 && (arg.size() == n || arg[n] == '=');
}

// It is given the table's name, not the typed argument, so plain equality is enough even for
// --city=NAME. Each spelling of an option needs its own entry.
bool is_session_option(const std::string& name) {
  return name == "--city" || name == "--citta" || name == "--now" || name == "--adesso" || name == "--constellations";
}

// Returning false lets a parser set its message and leave in one return statement.
bool fail(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

// Only s is lowered, so tail must be given in lower case: SKY.PNG ends with .png. The unsigned
// char cast is needed because tolower is undefined for negative values.
bool ends_with(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  }
  return true;
}

// A whole number filling text, optionally signed.
bool read_whole(const std::string& text, long* value) {
  // strtol would skip leading blanks, and for an empty text it would return 0 with end at the
  // terminator, which the test below would accept.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  // strtol sets errno when a number overflows but does not clear it on success, so an older error
  // would otherwise refuse a good number.
  errno = 0;
  *value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && errno == 0;
}

// A decimal number filling text.
bool read_decimal(const std::string& text, double* value) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  // strtod also reads exponents, hexadecimal, inf and nan. Letting through only digits, points and
  // signs refuses 1e2 before strtod sees it.
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') return false;
  }
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // Misplaced signs and points are caught here: for 1-2 strtod stops at the minus, and for a lone
  // point it converts nothing. A run of digits too long for a double becomes infinite and fails
  // isfinite.
  return *end == '\0' && std::isfinite(*value);
}

bool parse_date(const std::string& text, RenderOptions* o, std::string* error) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  const std::string wanted = "--date: give YYYY-MM-DD, a date from 1900-01-01 to 2100-12-31";
  // The length is tested before text[4] is read. The shortest form is 2024-5-1, eight characters.
  // The tail character catches anything after the day: 2024-05-01x fills four fields instead of
  // three.
  if (text.size() < 8 || text[4] != '-' || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
    return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  // sscanf skips blanks and takes plus signs before a number, so they are refused here. A second
  // minus still passes: 2024--5-01 reads as month -5, which real_date turns down.
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-')
      return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  }
  if (!real_date(y, m, d)) return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  // The options are written only after all the checks, so a refused date leaves them as they were.
  o->year = y;
  o->month = m;
  o->day = d;
  return true;
}

bool parse_time(const std::string& text, RenderOptions* o, std::string* error) {
  int h = 0, m = 0;
  char tail = 0;
  const size_t colon = text.find(':');
  // One or two hour digits and exactly two characters after the colon: 9:05 passes, 21:5 does not.
  // With no minus in the allowed set, only the upper limits need testing below. A second colon
  // gets past the set but not the sscanf count: 1:2: fills tail, and 1::5 stops after the hour.
  const bool shaped = colon != std::string::npos && colon >= 1 && colon <= 2 && text.size() == colon + 3 &&
                      text.find_first_not_of("0123456789:") == std::string::npos;
  if (!shaped || std::sscanf(text.c_str(), "%d:%d%c", &h, &m, &tail) != 2 || h > 23 || m > 59)
    return fail(error, "--time: give HH:MM, local time from 00:00 to 23:59 (not '" + printable_excerpt(text) + "')");
  o->hour = h;
  o->minute = m;
  return true;
}

bool parse_zone(const std::string& text, RenderOptions* o, std::string* error) {
  long zone = 0;
  // The range is tested on the long, before the value is narrowed to int16_t. Both +2 and 2 are
  // accepted.
  if (!read_whole(text, &zone) || zone < -widest_zone || zone > widest_zone)
    return fail(error, "--zone: give whole hours from -12 to 12 added to universal time (not '" +
                           printable_excerpt(text) + "')");
  o->time_zone = static_cast<int16_t>(zone);
  return true;
}

// One coordinate of --place: a signed number, or an unsigned one with the
// letter of its hemisphere (positive, negative).
bool read_coordinate(std::string text, char positive, char negative, double* value) {
  double sign = 1.0;
  if (!text.empty()) {
    // Upper-casing lets 33.9s work like 33.9S. The text is a copy, so taking the letter off leaves
    // the caller's string whole for its messages.
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (last == positive || last == negative) {
      text.pop_back();
      // A sign together with a letter, as in -33.9S, would state the hemisphere twice, so it is
      // refused. 33.9S itself becomes 33.9 with sign -1, giving -33.9.
      if (text.empty() || text[0] == '-' || text[0] == '+') return false;
      if (last == negative) sign = -1.0;
    }
  }
  if (!read_decimal(text, value)) return false;
  *value *= sign;
  return true;
}

bool parse_place(const std::string& text, RenderOptions* o, std::string* error) {
  const std::string wanted =
      "--place: give LAT,LON in decimal degrees, north and east positive (44.5,12.2 or 33.9S,151.2E), "
      "latitude -90..90, longitude -180..180";
  const size_t comma = text.find(',');
  double lat = 0, lon = 0;
  // The split is at the first comma. A second one stays in the longitude part, where read_decimal
  // refuses it.
  if (comma == std::string::npos || !read_coordinate(trimmed(text.substr(0, comma)), 'N', 'S', &lat) ||
      !read_coordinate(trimmed(text.substr(comma + 1)), 'E', 'W', &lon))
    return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  if (lat < -90.0 || lat > 90.0)
    return fail(error, wanted + " (latitude " + printable_excerpt(trimmed(text.substr(0, comma))) + ")");
  if (lon < -180.0 || lon > 180.0)
    return fail(error, wanted + " (longitude " + printable_excerpt(trimmed(text.substr(comma + 1))) + ")");
  // The place is kept as dialog text rather than numbers, because the script types it into the
  // place row. For 33.9S,151.2E the angles converted are -33.9 and, with the longitude turned
  // round, -151.2.
  long lat_d = 0, lat_m = 0, lon_d = 0, lon_m = 0;
  dialog_angle(lat, &lat_d, &lat_m);
  // The program counts longitude positive to the west.
  dialog_angle(-lon, &lon_d, &lon_m);
  o->place_given = true;
  o->place_text =
      std::to_string(lat_d) + " " + std::to_string(lat_m) + " " + std::to_string(lon_d) + " " + std::to_string(lon_m);
  return true;
}

bool parse_view(const std::string& text, RenderOptions* o, std::string* error) {
  const std::string wanted =
      "--view: give AZ,ALT in degrees, azimuth 0..360 from north through east, altitude 0..60, or a name";
  const size_t comma = text.find(',');
  // Without a comma it names what to aim at.
  if (comma == std::string::npos && !trimmed(text).empty()) {
    // view_given stays false here: the name is only stored, and aim_at_name later turns it into an
    // azimuth and altitude.
    o->view_name = trimmed(text);
    return true;
  }
  double az = 0, alt = 0;
  // Without a comma, only a blank text gets this far, and it fails on the first test.
  if (comma == std::string::npos || !read_decimal(trimmed(text.substr(0, comma)), &az) ||
      !read_decimal(trimmed(text.substr(comma + 1)), &alt))
    return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  if (az < 0.0 || az > 360.0)
    return fail(error, wanted + " (azimuth " + printable_excerpt(trimmed(text.substr(0, comma))) + ")");
  if (alt < 0.0 || alt > 60.0)
    return fail(error, wanted + " (altitude " + printable_excerpt(trimmed(text.substr(comma + 1))) + ")");
  o->view_given = true;
  // Degrees are rounded to centidegrees before the remainder is taken, so 360, and also 359.996,
  // which rounds up to a full turn, both become 0.
  o->azimuth = static_cast<int32_t>(std::lround(az * 100.0)) % full_turn;
  o->altitude = static_cast<int32_t>(std::lround(alt * 100.0));
  return true;
}

// The limits are inclusive and are compared as long, before the cast to int. On failure value is
// untouched and the message is built from the arguments, as in "--step: give minutes from 1 to
// 32000".
bool parse_count(const std::string& text, const char* option, long low, long high, const char* what, int* value,
                 std::string* error) {
  long n = 0;
  if (!read_whole(text, &n) || n < low || n > high)
    return fail(error, std::string(option) + ": give " + what + " from " + std::to_string(low) + " to " +
                           std::to_string(high) + " (not '" + printable_excerpt(text) + "')");
  *value = static_cast<int>(n);
  return true;
}

}  // namespace

// Local minutes since the start of the calendar's day count.
long minutes_of(int y, int m, int d, int h, int mi) {
  // The day count is widened to long before it is multiplied. 22:15 adds 22 * 60 + 15 = 1335 to
  // the day's minutes; local_time_text undoes this with a division and a remainder by 1440.
  return long{day_count(static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d))} * 1440 + h * 60 +
         mi;
}

// --city, --now and --constellations serve the scripted program too: they alone make no picture.
bool is_render_command(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* name : option_names) {
      // Each argument is looked at in turn, so --city NAME --date 2024-05-01 is a picture because
      // of --date, while --city NAME alone is not.
      if (is_option_name(argv[i], name) && !is_session_option(name)) return true;
    }
  }
  return false;
}

namespace {

// Where a bad option sends the user: the help of the command they typed.
std::string help_hint() { return std::string("(try '") + typed_command("vorq-headless") + " --help')"; }

// One option of a sky, given as --name=value, --name value or a bare flag;
// i is moved past a value taken from the next argument.
bool parse_sky_option(const std::vector<std::string>& args, size_t* i, RenderOptions* o, std::string* error) {
  const std::string& arg = args[*i];
  // The flags come first because option_names also lists --plain, --constellations, --now and
  // --adesso, which would otherwise be asked for a value below.
  for (const SkyFlag& flag : sky_flags) {
    if (!is_option_name(arg, flag.option)) continue;
    if (arg.find('=') != std::string::npos) return fail(error, arg.substr(0, arg.find('=')) + ": takes no value");
    o->*flag.field = true;
    return true;
  }
  const char* name = nullptr;
  for (const char* n : option_names) {
    if (is_option_name(arg, n)) name = n;
  }
  // An argument that is no option at all, such as a stray word, ends here too.
  if (!name) return fail(error, "unrecognized option '" + printable_excerpt(arg) + "' " + help_hint());
  std::string value;
  if (arg.size() > std::strlen(name)) {
    // is_option_name matched, so a longer argument has '=' right after the name and the value
    // starts one past it. It may be empty, and is then left to the option's own parser.
    value = arg.substr(std::strlen(name) + 1);
  } else if (*i + 1 < args.size()) {
    // The next argument is taken whatever it looks like, which is what lets --zone -5 work. Moving
    // i keeps the caller's loop from reading the value as an option.
    value = args[++*i];
  } else {
    return fail(error, std::string(name) + ": needs a value " + help_hint());
  }
  const std::string n = name;
  if (n == "--date") {
    o->date_given = true;
    return parse_date(value, o, error);
  }
  if (n == "--time") {
    o->time_given = true;
    return parse_time(value, o, error);
  }
  if (n == "--zone") {
    o->zone_given = true;
    return parse_zone(value, o, error);
  }
  if (n == "--place") return parse_place(value, o, error);
  if (n == "--view") return parse_view(value, o, error);
  if (n == "--city" || n == "--citta") {
    if (value.empty()) return fail(error, n + ": give the name of a city");
    o->city_given = true;
    o->city = value;
    return true;
  }
  // --render, --frames and --step arrive here when parse_sky_options is the caller;
  // parse_render_options takes them itself before it calls this function.
  return fail(error, n + ": not an option of the page's address");
}

// What the options of one sky must agree on.
bool check_sky_options(const RenderOptions& o, std::string* error) {
  // Checked once all options are read, so the order in which they were typed makes no difference.
  if (o.city_given && (o.place_given || o.zone_given))
    return fail(error, std::string("--city: it stands for --place and --zone; give it or them, not both"));
  return true;
}

// The whole structure is reset first, so nothing survives from an earlier use. The time stays at
// its default of 22:00, while the date and zone come from the program's start.
void start_options(const RenderStart& start, RenderOptions* o) {
  *o = RenderOptions{};
  o->year = start.year;
  o->month = start.month;
  o->day = start.day;
  o->time_zone = start.time_zone;
}

}  // namespace

RenderStart program_start() {
  RenderStart start{};
  // The view variables still hold the start-up view the key loop begins with.
  start.view_azimuth = view_azimuth;
  start.view_altitude = view_altitude;
  // The settings are read from the globals only after one of these two calls. The caller is left
  // with those globals changed, not just with the returned copy.
  if (!load_settings()) set_default_settings();
  start.time_zone = time_zone;
  start.time_step_minutes = time_step_minutes;
  start.view_step = view_step;
  system_local_date(&start.year, &start.month, &start.day);
  start.clock_seconds = system_clock_seconds();
  return start;
}

bool parse_sky_options(const std::vector<std::string>& args, const RenderStart& start, RenderOptions* o,
                       std::string* error) {
  start_options(start, o);
  // i moves on by one here and by one more inside parse_sky_option when a value stood in its own
  // argument.
  for (size_t i = 0; i < args.size(); ++i) {
    if (!parse_sky_option(args, &i, o, error)) return false;
  }
  return check_sky_options(*o, error);
}

bool parse_render_options(const std::vector<std::string>& args, const RenderStart& start, RenderOptions* o,
                          std::string* error) {
  start_options(start, o);
  // These tell a value that was typed from a default: frames is 1 either way after --frames 1, yet
  // that is an error with a .png.
  bool frames_given = false, step_given = false, output_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const char* name = nullptr;
    // Only the three options that concern the file are handled in this loop. Any other argument
    // goes to parse_sky_option, which shares the index i.
    for (const char* n : {"--render", "--frames", "--step"}) {
      if (is_option_name(arg, n)) name = n;
    }
    if (!name) {
      if (!parse_sky_option(args, &i, o, error)) return false;
      continue;
    }
    std::string value;
    if (arg.size() > std::strlen(name)) {
      value = arg.substr(std::strlen(name) + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return fail(error, std::string(name) + ": needs a value " + help_hint());
    }
    const std::string n = name;
    bool ok = true;
    if (n == "--render") {
      if (!ends_with(value, ".png") && !ends_with(value, ".gif"))
        return fail(error, "--render: give a file name ending in .png (one picture) or .gif (a time-lapse), not '" +
                               printable_excerpt(value) + "'");
      o->output = value;
      o->gif = ends_with(value, ".gif");
      output_given = true;
    } else if (n == "--frames") {
      ok = parse_count(value, "--frames", 1, most_frames, "a number of frames", &o->frames, error);
      frames_given = true;
    } else if (n == "--step") {
      ok = parse_count(value, "--step", 1, longest_step_minutes, "minutes", &o->step_minutes, error);
      step_given = true;
    }
    if (!ok) return false;
  }
  if (!output_given) return fail(error, "--render: give the file to write, FILE.png or FILE.gif");
  if (!check_sky_options(*o, error)) return false;
  // The options may come in any order, so this waits until the file's ending is known. When both
  // were given, the message names --frames.
  if (!o->gif && (frames_given || step_given))
    return fail(error, std::string(frames_given ? "--frames" : "--step") + ": only for a .gif time-lapse");
  if (o->gif && !frames_given) return fail(error, "--frames: a .gif needs the number of frames, 1 to 10000");
  // The time-lapse then moves by the program's own time step. A .png keeps its step of 0.
  if (o->gif && !step_given) o->step_minutes = start.time_step_minutes;
  return true;
}
