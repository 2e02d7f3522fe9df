// The whole scene of one frame: panorama, compass, catalogue objects and bodies.
#pragma once
#include <cstdint>

// Clears the screen and draws the whole scene for the view (centidegrees).
void draw_sky(int16_t azimuth, int16_t altitude);
