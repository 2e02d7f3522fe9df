// The panel ("INFO") that says what an object is: its name, kind and
// magnitude, the constellation it stands in, where it stands now and when it
// rises, culminates and sets that night, in the zone in use.
#pragma once
#include <cstdint>

#include "display/object_lookup.h"

constexpr int info_line_capacity = 12;
constexpr int info_line_bytes = 64;

// ---- info panel ----
extern char info_lines[info_line_capacity][info_line_bytes];  // the panel's lines as drawn, title first
extern int16_t info_line_count;                               // lines in use, 0..12
extern bool info_shown;                                       // true while the panel is on the screen

// Fills info_lines for the object at the sky's instant and place (compute_sky has run).
void describe_object(const SkyObject& object);
// Fills info_lines with the one line said of an empty place ("Nessun oggetto qui").
void describe_empty_sky();
// Draws the panel of info_lines over the sky and waits until Esc, Enter or a
// click closes it; returns with last_scancode 0 and no click waiting. The
// caller redraws the sky.
void show_info();
