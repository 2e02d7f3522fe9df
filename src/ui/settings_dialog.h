// The settings dialog: instant, time zone, Julian Day, place and the two steps.
#pragma once
#include <cstdint>

constexpr int edit_text_size = 30;

// ---- edit buffer ----
extern char edit_text[edit_text_size];  // the text of the row being edited

// Runs the dialog until "- OK -" or "- ANNULLA -"; returns with last_scancode 0
// and the dotted line style.
void settings_dialog();
// Draws the panel with all nine rows from the current values.
void draw_settings_panel();
// Splits angle (centidegrees) into signed whole degrees and unsigned arc minutes.
void split_angle(int16_t angle, int16_t* degrees, int16_t* minutes);
