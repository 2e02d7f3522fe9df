// The Sun, the Moon and the planets drawn over the catalogue's objects, each
// with its name in the label colour, so the names fade with the constellations'.
#pragma once
#include <cstdint>

constexpr uint8_t sunlit_colour = 14;    // slot of the Sun and of the Moon's lit part
constexpr uint8_t moon_dark_colour = 3;  // slot of the Moon's unlit part, barely above the sky
constexpr int moon_radius_squared = 6;   // a disc 5 pixels across, about the Moon's half degree
constexpr int sun_radius_squared = 20;   // a disc 9 pixels across

// Draws every body above the horizon cut that the current view shows.
void draw_bodies();
// Draws the Moon's disc centred at (x, y), lit for the current phase.
void draw_moon(int16_t x, int16_t y);
