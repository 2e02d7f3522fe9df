// Finding an object by name (C) and saying what a clicked object is.
#pragma once
#include <cstdint>

// The search field: turns the view to the object named and shows its panel;
// a name not known is said in the field, which stays open until Esc. The
// caller redraws the sky.
void search_sky();
// Shows the panel of the object drawn nearest (x, y), or says that there is none. The caller redraws the sky.
void identify_at(int16_t x, int16_t y);
