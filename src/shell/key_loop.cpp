#include "astro/calendar.h"
#include "astro/followed_zone.h"
#include "display/planes.h"
#include "display/projection.h"
#include "display/scene.h"
#include "display/star_names.h"
#include "platform/dos.h"
#include "shell/keyboard.h"
#include "shell/search.h"
#include "shell/shell.h"
#include "sky/sky_pass.h"
#include "state/numbers.h"
#include "state/pointer.h"
#include "state/sky_state.h"
#include "ui/help_panel.h"
#include "ui/settings_dialog.h"
#include "ui/status_line.h"
#include "ui/tonight.h"

bool key_loop_at_sky = false;

namespace {

constexpr unsigned pan_wait_ms = 12;

// The arithmetic shift of the step: an odd step moves the altitude by its half rounded down.
int32_t half_view_step() { return static_cast<int32_t>(view_step) >> 1; }

void redraw_sky() { draw_sky(static_cast<int16_t>(view_azimuth), static_cast<int16_t>(view_altitude)); }

// A followed zone moves with the instant, so the local time shown is what a
// clock there reads, also across a change of summer time.
void redraw_after_time_step() {
  follow_zone();
  compute_sky(dec_min, dec_max);
  redraw_sky();
  draw_status_line();
}

void pan(int (*move)()) {
  delay(pan_wait_ms);
  if (move()) redraw_sky();
}

void toggle_bright_mode() {
  bright_mode = static_cast<uint8_t>(~bright_mode);
  if (constellations_on) set_palette_effect(effect_bright_tint);
  redraw_sky();
  last_scancode = 0;
}

// A held N would switch the names on every redraw: one press, one switch.
void toggle_names_shown() {
  toggle_star_names();
  redraw_sky();
  last_scancode = 0;
}

// Whether the key loop shows the sky: only then does a click ask what is there.
void set_at_sky(bool at_sky) {
  key_loop_at_sky = at_sky;
  take_clicks(at_sky ? 1 : 0);
}

// A panel takes the keys for itself while it is shown.
void run_panel(void (*panel)()) {
  set_at_sky(false);
  panel();
  set_at_sky(true);
}

// Acts on one key; returns 0 when the key was Q.
int dispatch_key(uint8_t key) {
  switch (key) {
    case key_esc:
    case key_f1:
    case key_f10:
      run_panel(show_help);
      redraw_sky();
      break;
    case key_q: return 0;
    case key_i:
      run_panel(show_tonight);
      redraw_sky();
      break;
    case key_enter: toggle_constellations(); break;
    case key_space:
      run_panel(settings_dialog);
      redraw_sky();
      break;
    case key_up: pan(raise_view); break;
    case key_down: pan(lower_view); break;
    case key_left: pan(turn_left); break;
    case key_right: pan(turn_right); break;
    case key_page_up:
      if (step_instant(time_step_days)) redraw_after_time_step();
      break;
    case key_page_down:
      if (step_instant(-time_step_days)) redraw_after_time_step();
      break;
    case key_delete: toggle_bright_mode(); break;
    case key_c:
      run_panel(search_sky);
      redraw_sky();
      break;
    case key_n: toggle_names_shown(); break;
    default: break;
  }
  return 1;
}

}  // namespace

int turn_right() {
  view_azimuth += view_step;
  if (view_azimuth > full_turn - 1) view_azimuth -= full_turn;
  return 1;
}

int turn_left() {
  view_azimuth -= view_step;
  if (view_azimuth < 0) view_azimuth += full_turn;
  return 1;
}

int raise_view() {
  view_altitude += half_view_step();
  if (view_altitude > highest_view_altitude) {
    view_altitude = highest_view_altitude;
    return 0;
  }
  return 1;
}

int lower_view() {
  view_altitude -= half_view_step();
  if (view_altitude < 0) {
    view_altitude = 0;
    return 0;
  }
  return 1;
}

// Past the range the calendar shows right the step is refused and the key
// then acts as one the program ignores; a step back towards it is always taken.
int step_instant(double days) {
  const double next = julian_day + days;
  if ((days > 0 && next > latest_shown_day) || (days < 0 && next < earliest_shown_day)) return 0;
  julian_day = next;
  return 1;
}

// The key stays in last_scancode while it is held, so a held key acts again
// on every pass; its release clears the byte and ends that. A click between
// keys shows what was clicked.
void run_key_loop() {
  int16_t x, y;
  set_at_sky(true);
  while (true) {
    wait_for_key_or_click();
    if (take_click(&x, &y)) {
      set_at_sky(false);
      identify_at(x, y);
      set_at_sky(true);
      redraw_sky();
      continue;
    }
    if (!dispatch_key(last_scancode)) break;
  }
  set_at_sky(false);
}
