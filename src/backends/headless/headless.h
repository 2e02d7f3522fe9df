// The headless twin: the screen in memory, time virtual, keys from a script.
//
// Script lines (blank lines and lines starting with # are ignored):
//   date Y M D       the date the clock reports (only before the first wait)
//   wait MS          moves the script's cursor MS virtual milliseconds later
//   down KEY / up KEY  the key's make / break bytes at the cursor
//   tap KEY          down KEY, wait 40, up KEY, wait 40
//   type TEXT        tap for each character of TEXT
//   snap FILE        the screen as shown, as a 640 x 480 PNG
//   frame FILE       the raw screen: one slot per pixel, then 16 x (r, g, b)
//   state FILE       name=value lines of the program state
//   visible FILE     the visible list: "altitude azimuth code" per entry
#pragma once
#include <cstdint>
#include <string>

// Parses a script and makes it the one that drives the program. On an error
// returns false with a message naming the line.
bool load_script(const std::string& text, std::string* error);
// The virtual time, in milliseconds since the program started.
uint64_t virtual_now();

// The report writers behind snap, frame, state and visible. Each returns false when the file cannot be written.
bool write_snap(const char* path);
bool write_frame(const char* path);
bool write_state(const char* path);
bool write_visible(const char* path);
