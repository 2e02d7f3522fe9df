// What the page's main hands to its host side before the program starts.
#pragma once
#include <vector>

#include "requests/sky_link/sky_link.h"

// Plays keys into the program from its start, as fast as it takes them; the
// visitor's own keys are passed over until the last one has gone.
void play_sky_link(const std::vector<SkyKey>& keys);
