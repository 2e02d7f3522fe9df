// What the parts of one sky's options share among themselves: the switches
// the options and the page's address both name, the count of local minutes,
// and the view keys the script presses.
#pragma once
#include <cstdint>

#include "requests/sky_link/sky_link.h"

// The options that take no value, each the switch it sets; the page's address
// gives them as NAME=1.
struct SkyFlag {
  const char* option;
  bool RenderOptions::*field;
};
inline constexpr SkyFlag sky_flags[] = {
    {"--constellations", &RenderOptions::constellations},
    {"--plain", &RenderOptions::plain},
    {"--planets", &RenderOptions::planets},
    {"--names", &RenderOptions::names},
    {"--nomi", &RenderOptions::names},
    {"--night", &RenderOptions::night},
    {"--notte", &RenderOptions::night},
    {"--precise", &RenderOptions::precise},
    {"--preciso", &RenderOptions::precise},
    {"--now", &RenderOptions::now},
    {"--adesso", &RenderOptions::now},
};

// Local minutes since the start of the calendar's day count.
long minutes_of(int y, int m, int d, int h, int mi);

// The keys that turn the start-up view into the asked one.
struct ViewKeys {
  int16_t step_degrees;  // the view step to type in the dialog, 0 to keep the one in use
  int rights, lefts, ups;
};

// The arrow keys and view step that come nearest to azimuth and altitude (centidegrees).
// The view keys move the view's globals, which are put back after the search.
ViewKeys choose_view_keys(int32_t azimuth, int32_t altitude, const RenderStart& start);
