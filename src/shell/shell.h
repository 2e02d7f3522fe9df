// The program's entry routine: start-up, the key loop and shutdown.
#pragma once
#include <cstdint>

#include "astro/followed_zone.h"
#include "platform/dos.h"
#include "ui/settings_dialog.h"

// ---- start-up ----
extern bool start_at_current_minute;  // true: the session starts at the clock's minute; false: today at 22:00 local
extern char start_place_text[edit_text_size];  // the place row's text applied at start-up
                                               // ("41 54 -12 30"); "" keeps the saved place
extern char start_zone[zone_name_size];        // zone-file name the zone follows from start-up; "" keeps the saved zone
extern bool start_with_constellations;  // true: the constellations stay faded in after the title card; false: faded out

// ---- key loop ----
extern bool key_loop_at_sky;  // true while the key loop shows the sky and takes its keys; false before it,
                              // during the help panel and the settings dialog, and after Q

constexpr const char* missing_data_message = "Errore: Impossibile trovare alcuni tabelle dati.";
constexpr const char* version_banner = " VER:1.0 1997 - vorq, planetario";

// Tells on standard error that data files are missing or damaged: the
// message, then a line naming the faulty data file and the current folder,
// where it was looked for.
void tell_missing_data();
// The place, steps and time zone used when vorq.ini is missing or damaged.
void set_default_settings();
// Reads every table from the data files in the current folder: catalogue,
// panorama, labels and trigonometry. Returns 1 when every file held all its
// table, else 0 (and the first file missing, or else short, is faulty_data_file).
[[nodiscard]] int load_tables();
// Enters the 640 x 480 graphics mode with the program's standing text and line styles.
void enter_graphics_mode();
// The entry routine: runs the planetarium until Q. Returns the exit status:
// 0 after Q, 1 when data files are missing or damaged or the settings could not be saved,
// 2 when the session is to start at a current minute outside the dialog's years.
int vorq_main();

// View moves of the arrow keys. Each returns 1 when the screen must be redrawn.
int turn_right();
int turn_left();
int raise_view();
int lower_view();
// The time step of Page Up (days > 0) and Page Down (days < 0): moves
// julian_day by days unless that leaves earliest_shown_day..latest_shown_day.
// Returns 1 when it moved and the sky must be recomputed.
int step_instant(double days);
// Fades the constellation lines and names in or out (Enter).
void toggle_constellations();
// Runs the key loop until Q.
void run_key_loop();
