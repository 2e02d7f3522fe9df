// The settings dialog: instant, time zone, Julian Day, place and the two steps.
#pragma once
#include <cstdint>

#include "astro/sky_settings.h"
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

// ---- opening values ----
extern SkySettings opening_values;  // the settings as the dialog found them when it opened:
                                    // what "- ANNULLA -" and a rejected place go back to

// ---- whether the dialog is open ----
extern bool settings_dialog_open;  // true while settings_dialog runs

// Runs the dialog until "- OK -" or "- ANNULLA -"; returns with last_scancode 0
// and the dotted line style.
void settings_dialog();
// Draws the panel with all nine rows from the current values.
void draw_settings_panel();
// Splits angle (centidegrees) into signed whole degrees and unsigned arc minutes.
void split_angle(int16_t angle, int16_t* degrees, int16_t* minutes);
// The place row's angle in centidegrees from whole degrees and arc minutes:
// the minutes round up to the next hundredth and take the sign of the degrees.
int64_t centidegrees_of(int64_t degrees, int64_t minutes);
// Whether the place row takes a latitude and a longitude (centidegrees, as centidegrees_of gives them).
bool place_row_takes(int64_t latitude_centidegrees, int64_t longitude_centidegrees);

// The steps of the dialog, each also usable by itself:
// Remembers the settings that "- ANNULLA -" and a rejected place go back to.
void save_opening_values();
// Writes the text that row (0..6) is edited from into text (edit_text_size bytes).
void format_row_edit_text(int16_t row, char* text);
// Reads an edited line of row (0..6) and applies it when it passes the row's test.
void apply_row_text(int16_t row, const char* text);
// Whether the date rows (local and universal time) take a time given as
// minutes from 1970-01-01 00:00: any minute of the years first_year..last_year.
bool date_rows_take(int64_t minutes_since_1970);
// "- ANNULLA -": the saved settings come back, with their calendar fields.
void restore_opening_values();
// "- OK -": derives the step in days and the declination window, brings a
// followed zone up to the instant, and recomputes the sky.
void confirm_settings();
