// The options of one sky and the keys and script they become.
#include "backends/sky_link/sky_link.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "astro/calendar.h"
#include "astro/followed_zone.h"
#include "astro/sky_settings.h"
#include "backends/command_line/command_line.h"
#include "backends/places/places.h"
#include "display/star_names.h"
#include "platform/key_positions.h"
#include "platform/screen.h"
#include "platform/system_clock.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "sky/planets.h"
#include "state/message_text.h"
#include "state/numbers.h"
#include "state/sky_state.h"
#include "ui/line_editor.h"
#include "ui/settings_dialog.h"

bool real_date(int year, int month, int day) {
  return year >= first_year && year <= last_year && month >= 1 && month <= 12 && day >= 1 &&
         day <= days_in_month(static_cast<int16_t>(year), static_cast<int16_t>(month));
}

namespace {

constexpr int most_frames = 10000;
constexpr int longest_step_minutes = 32000;
constexpr int16_t smallest_view_step_degrees = 2;
constexpr int16_t largest_view_step_degrees = 30;
constexpr int dialog_rows = row_confirm + 1;

const char* const option_names[] = {"--render", "--date",   "--time", "--zone",  "--place",
                                    "--view",   "--frames", "--step", "--plain", "--constellations",
                                    "--city",   "--citta",  "--now",  "--adesso"};

// The options that take no value, each the switch it sets; the page's address
// gives them as NAME=1.
struct SkyFlag {
  const char* option;
  bool RenderOptions::*field;
};
constexpr SkyFlag sky_flags[] = {
    {"--constellations", &RenderOptions::constellations},
    {"--plain", &RenderOptions::plain},
    {"--planets", &RenderOptions::planets},
    {"--names", &RenderOptions::names},
    {"--nomi", &RenderOptions::names},
    {"--night", &RenderOptions::night},
    {"--notte", &RenderOptions::night},
    {"--precise", &RenderOptions::precise},
    {"--preciso", &RenderOptions::precise},
    {"--now", &RenderOptions::now},
    {"--adesso", &RenderOptions::now},
};

// The keys the script presses, by their names in the headless script.
struct NamedKey {
  const char* name;
  SetOneKey key;
};
constexpr NamedKey space_key{"Space", key_at_code("Space")};
constexpr NamedKey enter_key{"Enter", key_at_code("Enter")};
constexpr NamedKey backspace_key{"Backspace", key_at_code("Backspace")};
constexpr NamedKey up_key{"Up", key_at_code("ArrowUp")};
constexpr NamedKey down_key{"Down", key_at_code("ArrowDown")};
constexpr NamedKey left_key{"Left", key_at_code("ArrowLeft")};
constexpr NamedKey right_key{"Right", key_at_code("ArrowRight")};
constexpr NamedKey delete_key{"Del", key_at_code("Delete")};
constexpr NamedKey page_up_key{"PgUp", key_at_code("PageUp")};

bool is_option_name(const std::string& arg, const char* name) {
  const size_t n = std::strlen(name);
  return arg.compare(0, n, name) == 0 && (arg.size() == n || arg[n] == '=');
}

bool is_session_option(const std::string& name) {
  return name == "--city" || name == "--citta" || name == "--now" || name == "--adesso" || name == "--constellations";
}

bool fail(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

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
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && errno == 0;
}

// A decimal number filling text.
bool read_decimal(const std::string& text, double* value) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') return false;
  }
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(*value);
}

bool parse_date(const std::string& text, RenderOptions* o, std::string* error) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  const std::string wanted = "--date: give YYYY-MM-DD, a date from 1900-01-01 to 2100-12-31";
  if (text.size() < 8 || text[4] != '-' || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
    return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-')
      return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  }
  if (!real_date(y, m, d)) return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  o->year = y;
  o->month = m;
  o->day = d;
  return true;
}

bool parse_time(const std::string& text, RenderOptions* o, std::string* error) {
  int h = 0, m = 0;
  char tail = 0;
  const size_t colon = text.find(':');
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
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (last == positive || last == negative) {
      text.pop_back();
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
  if (comma == std::string::npos || !read_coordinate(trimmed(text.substr(0, comma)), 'N', 'S', &lat) ||
      !read_coordinate(trimmed(text.substr(comma + 1)), 'E', 'W', &lon))
    return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  if (lat < -90.0 || lat > 90.0)
    return fail(error, wanted + " (latitude " + printable_excerpt(trimmed(text.substr(0, comma))) + ")");
  if (lon < -180.0 || lon > 180.0)
    return fail(error, wanted + " (longitude " + printable_excerpt(trimmed(text.substr(comma + 1))) + ")");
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
    o->view_name = trimmed(text);
    return true;
  }
  double az = 0, alt = 0;
  if (comma == std::string::npos || !read_decimal(trimmed(text.substr(0, comma)), &az) ||
      !read_decimal(trimmed(text.substr(comma + 1)), &alt))
    return fail(error, wanted + " (not '" + printable_excerpt(text) + "')");
  if (az < 0.0 || az > 360.0)
    return fail(error, wanted + " (azimuth " + printable_excerpt(trimmed(text.substr(0, comma))) + ")");
  if (alt < 0.0 || alt > 60.0)
    return fail(error, wanted + " (altitude " + printable_excerpt(trimmed(text.substr(comma + 1))) + ")");
  o->view_given = true;
  o->azimuth = static_cast<int32_t>(std::lround(az * 100.0)) % full_turn;
  o->altitude = static_cast<int32_t>(std::lround(alt * 100.0));
  return true;
}

bool parse_count(const std::string& text, const char* option, long low, long high, const char* what, int* value,
                 std::string* error) {
  long n = 0;
  if (!read_whole(text, &n) || n < low || n > high)
    return fail(error, std::string(option) + ": give " + what + " from " + std::to_string(low) + " to " +
                           std::to_string(high) + " (not '" + printable_excerpt(text) + "')");
  *value = static_cast<int>(n);
  return true;
}

// Local minutes since the start of the calendar's day count.
long minutes_of(int y, int m, int d, int h, int mi) {
  return long{day_count(static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d))} * 1440 + h * 60 +
         mi;
}

// The text of the local-time row for the instant minutes.
std::string local_time_text(long minutes) {
  int16_t y, m, d;
  date_of_day_count(static_cast<int32_t>(minutes / 1440), &y, &m, &d);
  const long in_day = minutes % 1440;
  return std::to_string(y) + " " + std::to_string(m) + " " + std::to_string(d) + " " + std::to_string(in_day / 60) +
         " " + std::to_string(in_day % 60);
}

// Builds a script and keeps count of its virtual time.
class ScriptText {
 public:
  void line(const std::string& l) { text_ << l << "\n"; }
  void wait(uint64_t ms) {
    line("wait " + std::to_string(ms));
    cursor_ += ms;
  }
  void tap(const NamedKey& key) {
    line(std::string("tap ") + key.name);
    cursor_ += 2 * tap_ms;
    stroke(key.key);
  }
  void type(const std::string& s) {
    line("type " + s);
    cursor_ += 2 * tap_ms * s.size();
    for (char c : s) stroke(key_typing(c));
  }
  // One press that the key loop acts on once: the arrow keys wait 12 ms
  // before they move, so a 5 ms press is over by then.
  void press(const NamedKey& key) {
    line(std::string("down ") + key.name);
    wait(5);
    line(std::string("up ") + key.name);
    wait(100);
    stroke(key.key);
  }
  // A held Page Up steps once per redraw. Pressed 1 ms after a refresh and
  // released 1 ms later, it is up again at the next refresh: one step.
  void page_up() {
    wait(refresh_ms + (refresh_ms + 1 - cursor_ % refresh_ms) % refresh_ms);
    line("down PgUp");
    wait(1);
    line("up PgUp");
    wait(50);
    stroke(page_up_key.key);
  }
  void edit_row(const std::string& value) {
    tap(enter_key);
    for (int i = 0; i < edit_copy_size - 1; ++i) tap(backspace_key);
    type(value);
    tap(enter_key);
  }
  void move_to_row(int* row, int target) {
    const int down = (target - *row + dialog_rows) % dialog_rows;
    if (down <= dialog_rows - down) {
      for (int i = 0; i < down; ++i) tap(down_key);
    } else {
      for (int i = 0; i < dialog_rows - down; ++i) tap(up_key);
    }
    *row = target;
  }
  std::string str() const { return text_.str(); }
  const std::vector<SkyKey>& keys() const { return keys_; }

 private:
  // A press and its release, in the order the script sends them.
  void stroke(SetOneKey key) {
    keys_.push_back({key, false});
    keys_.push_back({key, true});
  }

  std::ostringstream text_;
  uint64_t cursor_ = 0;
  std::vector<SkyKey> keys_;
};

// Both angles 0..35999 centidegrees.
int32_t circular_distance(int32_t a, int32_t b) { return std::abs(wrap_half_turn(a - b)); }

}  // namespace

// --city, --now and --constellations serve the scripted program too: they alone make no picture.
bool is_render_command(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* name : option_names) {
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
  if (!name) return fail(error, "unrecognized option '" + printable_excerpt(arg) + "' " + help_hint());
  std::string value;
  if (arg.size() > std::strlen(name)) {
    value = arg.substr(std::strlen(name) + 1);
  } else if (*i + 1 < args.size()) {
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
  return fail(error, n + ": not an option of the page's address");
}

// What the options of one sky must agree on.
bool check_sky_options(const RenderOptions& o, std::string* error) {
  if (o.city_given && (o.place_given || o.zone_given))
    return fail(error, std::string("--city: it stands for --place and --zone; give it or them, not both"));
  return true;
}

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
  for (size_t i = 0; i < args.size(); ++i) {
    if (!parse_sky_option(args, &i, o, error)) return false;
  }
  return check_sky_options(*o, error);
}

bool parse_render_options(const std::vector<std::string>& args, const RenderStart& start, RenderOptions* o,
                          std::string* error) {
  start_options(start, o);
  bool frames_given = false, step_given = false, output_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const char* name = nullptr;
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
  if (!o->gif && (frames_given || step_given))
    return fail(error, std::string(frames_given ? "--frames" : "--step") + ": only for a .gif time-lapse");
  if (o->gif && !frames_given) return fail(error, "--frames: a .gif needs the number of frames, 1 to 10000");
  if (o->gif && !step_given) o->step_minutes = start.time_step_minutes;
  return true;
}

namespace {

int refuse(const std::string& message) {
  std::fprintf(stderr, "vorq-headless: %s\n", message.c_str());
  return 2;
}

std::string dialog_years_text() {
  return std::to_string(first_year) + "-01-01 00:00 to " + std::to_string(last_year) + "-12-31 23:59";
}

// "YYYY-MM-DD HH:MM" of a local time in minutes since the calendar's day 0.
std::string minute_text(long minutes) {
  int16_t y, m, d;
  date_of_day_count(static_cast<int32_t>(minutes / 1440), &y, &m, &d);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", y, m, d, static_cast<int>(minutes % 1440 / 60),
                static_cast<int>(minutes % 60));
  return text;
}

// --now: the date and time not given are the clock's, in a zone offset
// minutes ahead of UT. Returns 0, or 2 after a line when the clock's date
// is one the dialog does not take.
int take_clock(RenderOptions* o, const RenderStart& start, int16_t offset) {
  const int64_t local = clock_minute(start.clock_seconds) + offset;
  if (!o->date_given && !date_rows_take(local))
    return refuse("--now: the clock's local time is not within " + dialog_years_text());
  const int64_t in_day = (local % 1440 + 1440) % 1440;
  if (!o->date_given) {
    int16_t y, m, d;
    date_of_day_count(static_cast<int32_t>((local - in_day) / 1440 + day_count(1970, 1, 1)), &y, &m, &d);
    o->year = y;
    o->month = m;
    o->day = d;
  }
  if (!o->time_given) {
    o->hour = static_cast<int>(in_day / 60);
    o->minute = static_cast<int>(in_day % 60);
  }
  return 0;
}

// The first instant the dialog is given must be one it takes: each frame is
// drawn by a Page Up, so a time-lapse types the instant one step before its
// first frame, and a city's is typed as universal time, which its zone may
// carry out of the years the local time lies in. Returns 0, or 2 after a
// line naming what put it outside.
int check_first_instant(const RenderOptions& o) {
  const int step = o.gif ? o.step_minutes : 0;
  const long first = minutes_of(o.year, o.month, o.day, o.hour, o.minute) - step;
  const long typed = o.zone_name.empty() ? first : o.ut_minutes - step;
  const long epoch = minutes_of(1970, 1, 1, 0, 0);
  if (date_rows_take(typed - epoch)) return 0;
  if (o.zone_name.empty())
    return refuse("--date: a time-lapse must start at least one --step after " + std::to_string(first_year) +
                  "-01-01 00:00");
  return refuse("--city: " + minute_text(first) + " in " + o.zone_name + " is " + minute_text(typed) +
                " universal time, outside " + dialog_years_text());
}

}  // namespace

int settle_city_and_now(RenderOptions* o, const RenderStart& start) {
  static CityFile file;
  CityChoice city;
  if (o->city_given) {
    if (int status = choose_city("vorq-headless", o->city, &file, &city); status != 0) return status;
    o->place_given = true;
    o->place_text = city.place_text;
  }
  int16_t offset = static_cast<int16_t>(o->time_zone * 60);
  if (o->now && !(o->date_given && o->time_given)) {
    if (o->city_given) zone_minutes_at(city.zone.c_str(), jd_of_clock_minute(start.clock_seconds), &offset);
    if (int status = take_clock(o, start, offset); status != 0) return status;
  }
  // Without --date and --now the date is the clock's, which may lie anywhere.
  if (!real_date(o->year, o->month, o->day))
    return refuse("--date: today, by the clock, is not a date from " + std::to_string(first_year) + "-01-01 to " +
                  std::to_string(last_year) + "-12-31; give --date");
  if (!o->city_given) return check_first_instant(*o);
  // The offset in force at the picture's local time, which is taken as the
  // clocks read it where a change of summer time skips it; the zone row takes
  // the nearest whole hour, so the local time typed runs ahead by the difference.
  double jd = 0.0;
  local_time_in_zone(city.zone.c_str(), static_cast<int16_t>(o->year), static_cast<int16_t>(o->month),
                     static_cast<int16_t>(o->day), static_cast<int16_t>(o->hour), static_cast<int16_t>(o->minute), &jd);
  zone_minutes_at(city.zone.c_str(), jd, &offset);
  o->ut_minutes = std::lround((jd - unix_epoch_jd) * 1440.0) + minutes_of(1970, 1, 1, 0, 0);
  const long clocks = o->ut_minutes + offset;
  int16_t y, m, d;
  date_of_day_count(static_cast<int32_t>(clocks / 1440), &y, &m, &d);
  o->year = y;
  o->month = m;
  o->day = d;
  o->hour = static_cast<int>(clocks % 1440 / 60);
  o->minute = static_cast<int>(clocks % 60);
  o->zone_name = city.zone;
  o->time_zone = whole_hours_of(offset);
  o->minutes_ahead = static_cast<int16_t>(o->time_zone * 60 - offset);
  if (int status = check_first_instant(*o); status != 0) return status;
  tell_zone_minutes_off(city.zone.c_str(), offset, o->time_zone);
  return 0;
}

namespace {

// The keys that turn the start-up view into the asked one.
struct ViewKeys {
  int16_t step_degrees;  // the view step to type in the dialog, 0 to keep the one in use
  int rights, lefts, ups;
};

// The arrow keys and view step that come nearest to azimuth and altitude (centidegrees).
// The view keys move the view's globals, which are put back after the search.
ViewKeys choose_view_keys(int32_t azimuth, int32_t altitude, const RenderStart& start) {
  const SkySettings saved = current_settings();
  ViewKeys best{};
  int32_t best_error = INT32_MAX;
  int best_presses = INT32_MAX;
  // Candidates: the step in use, then every step the dialog takes.
  for (int16_t degrees = 0; degrees <= largest_view_step_degrees; ++degrees) {
    if (degrees > 0 && degrees < smallest_view_step_degrees) continue;
    if (degrees == 0) {
      view_step = start.view_step;
    } else {
      apply_row_text(row_view_step, std::to_string(degrees).c_str());
    }
    const int16_t step = view_step;
    if (degrees > 0 && step == start.view_step) continue;
    // The altitude: Up until the asked one or the top.
    view_altitude = start.view_altitude;
    int ups = 0;
    int32_t alt_error = std::abs(view_altitude - altitude);
    int best_ups = 0;
    while (raise_view()) {
      ++ups;
      if (std::abs(view_altitude - altitude) < alt_error) {
        alt_error = std::abs(view_altitude - altitude);
        best_ups = ups;
      }
    }
    if (std::abs(view_altitude - altitude) < alt_error) {
      alt_error = std::abs(view_altitude - altitude);
      best_ups = ups + 1;
    }
    // The azimuth: the fewest turns either way to the nearest reachable one.
    for (int direction = 0; direction < 2; ++direction) {
      view_azimuth = start.view_azimuth;
      for (int turns = 0; turns <= full_turn / 25; ++turns) {
        if (turns > 0) direction == 0 ? turn_right() : turn_left();
        const int32_t error = circular_distance(view_azimuth, azimuth) + alt_error;
        const int presses = turns + best_ups;
        if (error < best_error || (error == best_error && presses < best_presses)) {
          best_error = error;
          best_presses = presses;
          best = {static_cast<int16_t>(degrees), direction == 0 ? turns : 0, direction == 1 ? turns : 0, best_ups};
        }
        if (turns > 0 && view_azimuth == start.view_azimuth) break;
      }
    }
  }
  apply_settings(saved);
  return best;
}

// The script of the options, every picture a report line of picture_path.
ScriptText render_script(const RenderOptions& o, const RenderStart& start, const std::string& picture_path) {
  ScriptText s;
  s.line("date " + std::to_string(o.year) + " " + std::to_string(o.month) + " " + std::to_string(o.day));
  // The title card goes with its key, then the pause and the fade-out.
  s.wait(1000);
  s.tap(space_key);
  s.wait(2500);
  const ViewKeys view = o.view_given ? choose_view_keys(o.azimuth, o.altitude, start) : ViewKeys{};
  // The settings dialog, row by row as a user fills it in: the zone before the
  // local time that it converts. A city's zone is followed instead, frame by
  // frame, and the universal time typed. Where the program's own start (the
  // page's ?now) is the instant, no time is typed at all.
  s.tap(space_key);
  s.wait(100);
  int row = row_local_time;
  const int step = o.gif ? o.step_minutes : 0;
  if (!o.zone_name.empty()) {
    s.move_to_row(&row, row_universal_time);
    s.edit_row(local_time_text(o.ut_minutes - step));
  } else {
    if (o.time_zone != start.time_zone) {
      s.move_to_row(&row, row_time_zone);
      s.edit_row(std::to_string(o.time_zone));
    }
    if (!o.instant_kept) {
      s.move_to_row(&row, row_local_time);
      s.edit_row(local_time_text(minutes_of(o.year, o.month, o.day, o.hour, o.minute) - step));
    }
  }
  if (o.place_given) {
    s.move_to_row(&row, row_place);
    s.edit_row(o.place_text);
  }
  s.move_to_row(&row, row_time_step);
  s.edit_row(std::to_string(step));
  if (view.step_degrees > 0) {
    s.move_to_row(&row, row_view_step);
    s.edit_row(std::to_string(view.step_degrees));
  }
  s.move_to_row(&row, row_confirm);
  s.tap(enter_key);
  s.wait(100);
  for (int i = 0; i < view.rights; ++i) s.press(right_key);
  for (int i = 0; i < view.lefts; ++i) s.press(left_key);
  for (int i = 0; i < view.ups; ++i) s.press(up_key);
  if (o.plain) {
    s.tap(delete_key);
    s.wait(200);
  }
  if (o.constellations) {
    s.tap(enter_key);
    s.wait(1000);
  }
  // Every picture follows a Page Up, which draws the status line with the time.
  for (int i = 0; i < o.frames; ++i) {
    s.page_up();
    s.line((o.gif ? "frame " : "snap ") + picture_path);
  }
  // No Q: the run ends once the last picture is kept, so the program never
  // saves the place and steps the dialog was given for the picture.
  return s;
}

}  // namespace

std::string build_render_script(const RenderOptions& o, const RenderStart& start, const std::string& picture_path) {
  return render_script(o, start, picture_path).str();
}

std::vector<SkyKey> sky_keys(const RenderOptions& o, const RenderStart& start) {
  return render_script(o, start, "").keys();
}

namespace {

// A query's text with its escapes undone; a '%' without two hex digits stays as it is.
std::string url_decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const int high = c == '%' && i + 2 < text.size() ? hex_digit_value(text[i + 1]) : -1;
    const int low = high >= 0 ? hex_digit_value(text[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c == '+' ? ' ' : c;
    }
  }
  return out;
}

bool is_flag(const std::string& name) {
  for (const SkyFlag& flag : sky_flags) {
    if (name == flag.option + 2) return true;
  }
  return false;
}

// Whether the address has a name of the page's options: those of one sky.
bool is_address_name(const std::string& name) {
  if (is_flag(name)) return true;
  for (const char* n : {"date", "time", "zone", "place", "view", "city", "citta"}) {
    if (name == n) return true;
  }
  return false;
}

// A control character (a NUL, a line break) has no place in any value, and
// would cut or bend the text it is shown or read in.
bool has_control_character(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::string shown_pair(const std::string& pair) {
  static const char digits[] = "0123456789ABCDEF";
  std::string shown;
  for (char c : pair) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += '%';
      shown += digits[byte >> 4];
      shown += digits[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

bool address_options(const std::string& query, std::vector<AddressOption>* options, std::string* bad,
                     std::vector<std::string>* ignored) {
  options->clear();
  ignored->clear();
  size_t from = 0;
  while (from <= query.size()) {
    size_t to = query.find('&', from);
    if (to == std::string::npos) to = query.size();
    const std::string pair = url_decoded(query.substr(from, to - from));
    from = to + 1;
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    const std::string name = pair.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : pair.substr(equals + 1);
    if (!is_address_name(name)) {
      ignored->push_back(pair);
      continue;
    }
    if (has_control_character(pair)) {
      *bad = pair;
      return false;
    }
    if (is_flag(name)) {
      if (value != "0" && value != "1") {
        *bad = pair;
        return false;
      }
      if (value == "1") options->push_back({pair, "--" + name});
    } else {
      options->push_back({pair, "--" + name + "=" + value});
    }
  }
  return true;
}

std::string sky_address_query() {
  // The local time of the zone row's whole hours, which the link's zone converts back to this instant.
  const long local =
      minutes_of(LocalDate.year, LocalDate.month, LocalDate.day, LocalDate.hour, LocalDate.minute) - zone_extra_minutes;
  int16_t year, month, day;
  date_of_day_count(static_cast<int32_t>(local / 1440), &year, &month, &day);
  char text[160];
  std::snprintf(text, sizeof text, "date=%04d-%02d-%02d&time=%02d:%02d&zone=%d&place=%.2f,%.2f&view=%.2f,%.2f", year,
                month, day, static_cast<int>(local % 1440 / 60), static_cast<int>(local % 60), time_zone,
                latitude / 100.0, -longitude / 100.0, view_azimuth / 100.0, view_altitude / 100.0);
  std::string query = text;
  if (constellations_on) query += "&constellations=1";
  if (bright_mode == 0) query += "&plain=1";
  if (planets_on) query += "&planets=1";
  if (star_names_on) query += "&names=1";
  if (night_mode) query += "&night=1";
  return query;
}
