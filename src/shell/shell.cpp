#include "shell/shell.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "astro/calendar.h"
#include "astro/followed_zone.h"
#include "display/horizon.h"
#include "display/planes.h"
#include "display/scene.h"
#include "display/star_names.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "shell/keyboard.h"
#include "shell/settings.h"
#include "sky/catalogue.h"
#include "sky/sky_pass.h"
#include "sky/trig.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "ui/settings_dialog.h"
#include "ui/status_line.h"
#include "ui/title_card.h"

bool start_at_current_minute = false;
char start_place_text[edit_text_size] = "";
char start_zone[zone_name_size] = "";
bool start_with_constellations = false;

namespace {

// ---- start-up ----
InterruptHandler saved_keyboard_vector = nullptr;  // handler in place before start-up

constexpr unsigned title_pause_ms = 1000;

void reset_view() {
  view_altitude = 0;
  view_azimuth = 2;
  constellations_on = 0;
}

constexpr int16_t starting_hour = 22;

// Today at 22:00 or the current minute; with a followed zone, 22:00 is read
// on the place's own clocks, summer time included, with the true offset also
// where the zone row can only show the nearest whole hour. Returns 0 when
// the current minute is not a local time the dialog takes, else 1.
int take_starting_instant() {
  set_date_from_clock();
  if (start_zone[0]) follow_zone_of_place(start_zone);
  if (start_at_current_minute) {
    const int64_t seconds = dos_clock_seconds();
    julian_day = jd_of_clock_minute(seconds);
    // The local time shown there, found without following, so a refused start tells nothing more.
    int16_t offset = static_cast<int16_t>(time_zone * 60);
    if (zone_following) zone_minutes_at(followed_zone, julian_day, &offset);
    if (!date_rows_take(clock_minute(seconds) + offset)) return 0;
  } else if (zone_following) {
    local_time_in_zone(followed_zone, LocalDate.year, LocalDate.month, LocalDate.day, starting_hour, 0, &julian_day);
  } else {
    return 1;
  }
  follow_zone();
  jd_to_calendar(julian_day);
  return 1;
}

// Returns 0 when the session cannot start at the current minute, else 1.
int settle_place_and_time() {
  if (!load_settings()) set_default_settings();
  // The place of --city goes in as if typed in the dialog's place row.
  if (start_place_text[0]) apply_row_text(row_place, start_place_text);
  if (!take_starting_instant()) return 0;
  derive_time_step_days();
  derive_declination_bounds();
  return 1;
}

// The clock's minute would start the session on a date no row of the dialog takes.
int refuse_clock() {
  std::fprintf(stderr, "vorq: --now: the clock's local time is not within %d-01-01 00:00 to %d-12-31 23:59\n",
               first_year, last_year);
  return 2;
}

int shut_down();

void shut_down_and_exit() { std::exit(shut_down()); }

void install_keyboard_handler() {
  saved_keyboard_vector = keyboard_vector;
  keyboard_vector = keyboard_isr;
  break_handler = shut_down_and_exit;
}

void draw_scene_and_status() {
  draw_sky(static_cast<int16_t>(view_azimuth), static_cast<int16_t>(view_altitude));
  draw_status_line();
}

// The first sky with the title card over it, until a key is pressed; that
// key is consumed. The constellations fade out after it unless the session
// asked for them (--constellations), as if Enter had been pressed.
void greet_user() {
  set_palette_effect(effect_grey_ramp);
  last_scancode = 0;
  compute_sky(dec_min, dec_max);
  draw_scene_and_status();
  toggle_constellations();
  show_title_card();
  wait_for_key();
  draw_scene_and_status();
  delay(title_pause_ms);
  if (!start_with_constellations) toggle_constellations();
  last_scancode = 0;
}

int refuse_to_start() {
  tell_missing_data();
  return 1;
}

// The names were asked for, so a sky without them is refused rather than shown.
int refuse_without_names() {
  std::fprintf(stderr, "vorq: the star names (--names) need %s, missing or damaged\n", names_file_name);
  return 1;
}

// Reads and drops at most one character left in the system's keyboard buffer.
void drop_waiting_character() {
  if (dos_key_waiting()) dos_read_key();
}

}  // namespace

void set_default_settings() {
  longitude = -1220;
  latitude = 4450;
  time_zone = 1;
  time_step_minutes = 5;
  view_step = 200;
}

void toggle_constellations() {
  constellations_on = static_cast<uint8_t>(~constellations_on);
  set_palette_effect(constellations_on);
}

// The catalogue and the panorama come first, so that of several files missing
// the message names the one the sky needs most.
int load_tables() {
  choose_wide_vectors();
  const int catalogue_whole = load_catalogue();
  const int horizon_and_labels_whole = load_horizon_and_labels();
  const int trig_tables_whole = load_trig_tables();
  return trig_tables_whole && catalogue_whole && horizon_and_labels_whole ? 1 : 0;
}

void enter_graphics_mode() {
  int driver = vga_driver;
  int mode = vga_hi_mode;
  // The driver and the font are built into the graphics layer: nothing to load from disk.
  registerbgidriver(nullptr);
  registerbgifont(nullptr);
  initgraph(&driver, &mode, "");
  cleardevice();
  settextstyle(small_font, horizontal_text, 4);
  getpalette(&startup_palette);
  setlinestyle(dotted_line, 1, 1);
}

void tell_missing_data() {
  static char folder[4096];
  if (!getcwd(folder, sizeof folder)) std::snprintf(folder, sizeof folder, "the current folder");
  std::fprintf(stderr, "%s\n", missing_data_message);
  std::fprintf(stderr, "vorq: %s is missing or damaged (looked for in %s)\n",
               faulty_data_file ? faulty_data_file : "a data file", folder);
}

// Missing data is a failure, and a sky drawn from a short table cannot be
// right: both end the program before the graphics mode, with status 1.
int vorq_main() {
  reset_view();
  if (!load_tables()) return refuse_to_start();
  if (star_names_on && !load_names()) return refuse_without_names();
  // The start is settled before the screen opens, so a refused one never shows it.
  if (!settle_place_and_time()) return refuse_clock();
  enter_graphics_mode();
  install_keyboard_handler();
  greet_user();
  run_key_loop();
  return shut_down();
}

namespace {

// Undoes what start-up installed, saves the settings and prints the banner.
// Returns the exit status: 0, or 1 when the settings could not be saved.
// A save that failed is told after the banner, so the line is the last one the user sees.
int shut_down() {
  keyboard_vector = saved_keyboard_vector;
  break_handler = nullptr;
  closegraph();
  int saved = save_settings();
  std::printf("\n%s\n", version_banner);
  std::fflush(stdout);
  if (!saved) std::fprintf(stderr, "vorq: the settings were not saved: %s\n", settings_save_failure);
  drop_waiting_character();
  return saved ? 0 : 1;
}

}  // namespace
