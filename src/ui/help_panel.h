// The help panel ("AIUTO") that lists the keys.
#pragma once

// Shows the help panel until a key is pressed; returns with last_scancode 0.
void show_help();
