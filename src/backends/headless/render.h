// vorq-headless --render: one picture or a night's time-lapse from a command
// line. The options become a headless script that sets the program up with
// its own keys (the settings dialog, the arrow keys, Enter, Del, Page Up), and
// the program's own snapshots make the picture.
#pragma once
#include "requests/sky_link/sky_link.h"

// Runs the command; returns the exit status.
int render_main(int argc, char** argv);
// The --render part of --help.
extern const char* const render_help;
