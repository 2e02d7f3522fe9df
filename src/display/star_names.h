// The bright stars' names drawn beside them on request (--names, or the key
// N), in a grey of their own, which the fading of the constellations leaves
// alone. The names themselves are read by sky/names.h.
#pragma once
#include <cstdint>

#include "sky/names.h"

constexpr uint8_t star_name_colour = 9;  // slot of the star names: a grey of the ramp that no effect changes

// ---- names ----
extern bool star_names_on;  // true while the names are shown (--names, then N in turn)

// Draws the names of the stars that the current frame shows, where they fit.
void draw_star_names();
// Shows the names or hides them (N); the first showing reads "nomi.dat" when
// --names did not, and without the file shows none.
void toggle_star_names();
