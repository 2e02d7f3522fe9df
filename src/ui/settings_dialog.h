// The settings dialog: instant, time zone, Julian Day, place and the two steps.
#pragma once
#include <cstdint>

#include "ui/line_editor.h"

constexpr int edit_text_size = edit_copy_size;  // a row's text as the line editor edits it

// The years the dialog's date rows take, and so every date a script or an
// option may give (the zone row's limit is widest_zone, in followed_zone.h).
constexpr int first_year = 1900;
constexpr int last_year = 2100;

// Rows of the dialog, top to bottom.
constexpr int16_t row_local_time = 0;
constexpr int16_t row_universal_time = 1;
constexpr int16_t row_time_zone = 2;
constexpr int16_t row_julian_day = 3;
constexpr int16_t row_place = 4;
constexpr int16_t row_time_step = 5;
constexpr int16_t row_view_step = 6;
constexpr int16_t row_cancel = 7;
constexpr int16_t row_confirm = 8;

// The six values as the dialog found them when it opened, and whether the
// zone was following a place's zone file.
struct OpeningValues {
  double julian_day;           // days, universal time
  int16_t time_zone;           // whole hours, -12..12
  int16_t latitude;            // centidegrees, north positive, -9000..9000
  int16_t longitude;           // centidegrees, west positive, -18000..18000
  int16_t time_step_minutes;   // minutes, 0..32000
  int16_t view_step;           // centidegrees
  uint8_t zone_following;      // 1 while the zone followed a place's zone file, else 0
  int16_t zone_extra_minutes;  // minutes the followed clocks ran beyond time_zone, -720..720
};

// ---- opening values ----
extern OpeningValues opening_values;  // what "- ANNULLA -" and a rejected place go back to

// ---- whether the dialog is open ----
extern uint8_t settings_dialog_open;  // 1 while settings_dialog runs, else 0

// Runs the dialog until "- OK -" or "- ANNULLA -"; returns with last_scancode 0
// and the dotted line style.
void settings_dialog();
// Draws the panel with all nine rows from the current values.
void draw_settings_panel();
// Splits angle (centidegrees) into signed whole degrees and unsigned arc minutes.
void split_angle(int16_t angle, int16_t* degrees, int16_t* minutes);

// The steps of the dialog, each also usable by itself:
// Remembers the six values that "- ANNULLA -" and a rejected place go back to.
void save_opening_values();
// Writes the text that row (0..6) is edited from into text (edit_text_size bytes).
void format_row_edit_text(int16_t row, char* text);
// Reads an edited line of row (0..6) and applies it when it passes the row's test.
void apply_row_text(int16_t row, const char* text);
// Whether the date rows (local and universal time) take a time given as
// minutes from 1970-01-01 00:00: any minute of the years first_year..last_year.
bool date_rows_take(int64_t minutes_since_1970);
// "- ANNULLA -": the six saved values come back, with their calendar fields.
void restore_opening_values();
// "- OK -": derives the step in days and the declination window, brings a
// followed zone up to the instant, and recomputes the sky.
void confirm_settings();
