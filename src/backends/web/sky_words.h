// The sky on the screen in words, for the page's text alternative of the
// canvas: which way the view faces and how high, the local time and the
// place, and the bright objects in view by name, brightest first.
#pragma once
#include <string>

// Bright objects named at most, and constellations named at most.
constexpr int most_objects_named = 10;
constexpr int most_constellations_named = 8;

// The words for the view (centidegrees, as the key loop holds it) at the
// instant and place of the last sky pass, in Italian, as a few sentences.
// Reads the star names from "nomi.dat" in the current folder the first time
// it is needed, if they are not in memory yet.
std::string sky_in_words(int view_azimuth, int view_altitude);
