// One sky from a few options: the instant, the place, the view and the
// display switches, as `vorq-headless --render` takes them on its command line
// and the web page in its address. Both turn them into the program's own keys
// (the settings dialog, the arrow keys, Enter, Del, Page Up), so the picture is
// the one the program shows after a person has pressed them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "ui/settings_dialog.h"

// A day of the calendar (month 1..12, day within the month) in the years first_year..last_year.
bool real_date(int year, int month, int day);

// What the program starts with, before any option: the clock's date, the
// saved (or default) time zone, place and steps.
struct RenderStart {
  int year, month, day;       // the clock's local date
  int16_t time_zone;          // whole hours
  int16_t time_step_minutes;  // minutes
  int16_t view_step;          // centidegrees
  int32_t view_azimuth;       // centidegrees, the start-up view
  int32_t view_altitude;      // centidegrees
  int64_t clock_seconds;      // the clock, seconds since 1970 UT (the minute of --now)
};

struct RenderOptions {
  std::string output;
  bool gif = false;
  int year = 0, month = 0, day = 0, hour = 22, minute = 0;  // local time
  int16_t time_zone = 0;
  bool place_given = false;
  std::string place_text;  // as typed in the dialog's place row: "DEG MIN DEG MIN", longitude west positive
  bool view_given = false;
  int32_t azimuth = 0, altitude = 0;  // centidegrees, azimuth from north through east
  std::string view_name;              // --view NAME: aimed at by aim_at_name
  std::string hidden_body;            // the body view_name aimed at, by its shown name, when planets is off; else ""
  bool constellations = false;
  bool plain = false;
  bool planets = false;
  bool names = false;    // --names: the bright stars' names
  bool night = false;    // --night: the colours shown as reds
  bool precise = false;  // --precise: the apparent sidereal time and the catalogue of date
  int frames = 1;
  int step_minutes = 0;
  bool date_given = false, time_given = false, zone_given = false;
  bool now = false;         // --now: the date and time not given are the clock's
  bool city_given = false;  // --city: the place and zone of city
  std::string city;
  int16_t minutes_ahead = 0;  // minutes the local time of the zone row runs ahead of the place's clocks
                              // (a zone not of whole hours)
  bool instant_kept = false;  // the program's own start (the page's ?now or ?city) is the instant: none is typed
  std::string zone_name;      // --city: the zone-file name the picture's zone follows, frame by frame
  long ut_minutes = 0;        // --city: the first picture's universal time, minutes of the day count
};

// A script's tap holds a key down this long, then leaves it up as long (virtual milliseconds).
constexpr unsigned tap_ms = 40;

// One key event of the keys the options become.
struct SkyKey {
  SetOneKey key;
  bool release;
};

// One NAME=VALUE of a page's address and the option it stands for.
struct AddressOption {
  std::string pair;    // as the address gives it, decoded
  std::string option;  // --NAME=VALUE, or --NAME for a flag given as NAME=1
};

// The program's start: the view it opens with, the saved settings (or the
// defaults) and the clock's date. Reads vorq.ini in the current folder.
RenderStart program_start();
// Whether the command line asks for a picture: any of the render options
// appears (--city, --now and --constellations serve the scripted program too:
// alone they make none).
bool is_render_command(int argc, char** argv);
// Reads the options of --render; on an error returns false with one line naming the option.
bool parse_render_options(const std::vector<std::string>& args, const RenderStart& start, RenderOptions* options,
                          std::string* error);
// Reads the options of one sky alone, as the page's address gives them
// (--date, --time, --zone, --city, --place, --view and the flags).
bool parse_sky_options(const std::vector<std::string>& args, const RenderStart& start, RenderOptions* options,
                       std::string* error);
// Aims the options at the object named by view_name, at the first picture's
// instant: 0 with view_given, azimuth and altitude set (and in error a note
// when the object stands behind the landscape there, or is a body the
// picture leaves out without --planets: hidden_body), else the exit status (2
// for a name not known or an object below the horizon or too low to be
// shown) with one line in error.
int aim_at_name(RenderOptions* options, std::string* error);
// --city and --now: the city's place and the zone in force there at the
// picture's local time, and the clock's date and time where none was given.
// Returns 0, or the exit status after a line on standard error.
int settle_city_and_now(RenderOptions* options, const RenderStart& start);
// The headless script for the options. Each picture is a report: `snap picture_path` for a
// .png, `frame picture_path` for each frame of a .gif, which the render takes as frame_taken.
std::string build_render_script(const RenderOptions& options, const RenderStart& start,
                                const std::string& picture_path);
// The key events of that script for one picture, in order, without its waits.
std::vector<SkyKey> sky_keys(const RenderOptions& options, const RenderStart& start);

// The options of a page's address, from its query (without the '?'): each
// NAME=VALUE becomes --NAME=VALUE, a flag (constellations, plain, planets)
// given as NAME=1 becomes --NAME and as NAME=0 nothing. Percent escapes and
// '+' are decoded. A pair whose name is none of the sky's options (a tracking
// tag a link picked up on its way, fbclid or utm_source) goes to *ignored. A
// flag with another value, or a pair holding a control character, gives
// false, the pair in *bad.
bool address_options(const std::string& query, std::vector<AddressOption>* options, std::string* bad,
                     std::vector<std::string>* ignored);
// A pair as it can be shown: its control characters written back as %XX.
std::string shown_pair(const std::string& pair);
// The sky the program shows now (the local instant to the minute, the time
// zone, the place, the view and the display switches) as the query of a page
// address that brings it back.
std::string sky_address_query();
