// vorq-headless --render: one picture or a night's time-lapse from a command
// line. The options become a headless script that sets the program up with
// its own keys (the settings dialog, the arrow keys, Enter, Del, Page Up), and
// the program's own snapshots make the picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
  bool constellations = false;
  bool plain = false;
  bool planets = false;
  int frames = 1;
  int step_minutes = 0;
  bool date_given = false, time_given = false;
  bool now = false;         // --now: the date and time not given are the clock's
  bool city_given = false;  // --city: the place and zone of city
  std::string city;
  int16_t minutes_ahead = 0;  // minutes the local time typed runs ahead of the place's clocks
                              // (a zone not of whole hours)
};

// Whether the command line asks for a picture: any of the render options appears.
bool is_render_command(int argc, char** argv);
// Runs the command; returns the exit status.
int render_main(int argc, char** argv);
// The --render part of --help.
extern const char* const render_help;

// Reads the options; on an error returns false with one line naming the option.
bool parse_render_options(const std::vector<std::string>& args, const RenderStart& start, RenderOptions* options,
                          std::string* error);
// --city and --now: the city's place and the zone in force there at the
// picture's local time, and the clock's date and time where none was given.
// Returns 0, or the exit status after a line on standard error.
int settle_city_and_now(RenderOptions* options, const RenderStart& start);
// The headless script for the options. Each picture is a report: `snap picture_path` for a
// .png, `frame picture_path` for each frame of a .gif, which the render takes as frame_taken.
std::string build_render_script(const RenderOptions& options, const RenderStart& start,
                                const std::string& picture_path);
