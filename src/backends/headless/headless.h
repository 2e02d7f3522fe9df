// The headless twin: the screen in memory, time virtual, keys from a script.
//
// Script lines (blank lines and lines starting with # are ignored):
//   date Y M D       the date the clock reports (only before the first wait)
//   wait MS          moves the script's cursor MS virtual milliseconds later (MS at most 10^9)
//   down KEY / up KEY  the key's make / break bytes at the cursor
//   tap KEY          down KEY, wait 40, up KEY, wait 40
//   type TEXT        tap for each character of TEXT
//   snap FILE        the screen as shown, as a 640 x 480 PNG
//   frame FILE       the raw screen: one slot per pixel, then 16 x (r, g, b)
//   state FILE       name=value lines of the program state
//   visible FILE     the visible list: "altitude azimuth code" per entry
//   click X Y        a click at the screen point X, Y (0..639, 0..479) at the cursor
//   info FILE        the lines of the panel that says what an object is, as
//                    drawn, one per line in UTF-8; empty when none is open
// A date is a real day from 1900 1 1 to 2100 12 31. A line holds at most
// 65536 characters before its newline. A report is written to a fresh file
// beside the file its name leads to (through any links) and renamed into
// place; one that cannot be written ends the program with status 2. Where
// nothing is due, the virtual clock moves straight on to the next event, so a
// long wait costs no time to run.
//
// KEY is one of these names, matched without regard to case, or a make code
// written 0x00 to 0x7F:
//   Esc Minus Equals Backspace Tab Enter LCtrl Semicolon LShift Comma Period
//   Slash Space, the letters A to Z, the digits 0 to 9, F1 to F10,
//   Up Down Left Right PgUp PgDn Del (the grey keys, sent after 0xE0),
//   KPUp KPDown KPLeft KPRight KPPgUp KPPgDn KPDel (their keypad twins) and
//   KPEnter (after 0xE0, like the grey keys).
// TEXT is typed with the letters, the digits, space and - + , . :
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "requests/sky_link/sky_link.h"

// Checks a whole script and makes it the one that drives the program. On an
// error returns false with a message naming the line.
[[nodiscard]] bool load_script(const std::string& text, std::string* error);
// The same for a script file, read from its current position: it is checked
// whole first, then read line by line as the program runs (a pipe is copied
// to a temporary file on the way). Once checked, the script owns the file.
[[nodiscard]] bool read_script(std::FILE* in, std::string* error);
// Whether the loaded script has a date line.
bool script_sets_date();
// The virtual time, in milliseconds since the program started.
uint64_t virtual_now();
// The key a script names (any case), or a make code written 0x00..0x7F.
bool key_for_name(const std::string& name, SetOneKey* key);
// The key that types character c, for `type`; a small letter types its capital, as the editor has no other.
bool key_for_char(char c, SetOneKey* key);
// The key names as a script's error lists them.
std::string known_key_names();

// The report writers behind snap, frame, state, visible and info. Each returns
// false with the reason, a few words, when the file cannot be written.
[[nodiscard]] bool write_snap(const char* path, std::string* reason);
[[nodiscard]] bool write_frame(const char* path, std::string* reason);
[[nodiscard]] bool write_state(const char* path, std::string* reason);
[[nodiscard]] bool write_visible(const char* path, std::string* reason);
[[nodiscard]] bool write_info(const char* path, std::string* reason);
// Called with the file's name after each snap or frame has been written whole; null for none.
extern void (*picture_written)(const char* path);
// Called, when set, in place of the script error's message when a report
// cannot be written, with the file's name and the reason; the program then ends with status 2.
extern void (*report_failed)(const char* path, const std::string& reason);
// When set, each frame report goes to it instead of into its file (a
// time-lapse's GIF takes them so); null for none.
extern void (*frame_taken)(const std::vector<uint8_t>& bytes);
