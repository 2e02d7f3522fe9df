// Screen furniture: bevelled panels, label lines, the help panel, the status
// line and the title card, and the Italian month and weekday names.
#pragma once
#include <cstdint>

constexpr int title_image_bytes = 2602;

// Layout of "cpgfx.dat": a header, then the title bitmap, then a tail.
constexpr int title_bitmap_offset = 194;
constexpr int title_bitmap_width_bytes = 23;  // 184 pixels
constexpr int title_bitmap_rows = 104;

// ---- names and title ----
extern const char* const month_names[13];       // index 1..12 ("Gen".."Dic"); 0 is "Zer"
extern const char* const weekday_names[7];      // index 0 = Sunday ("Dom") .. 6 ("Sab")
extern uint8_t title_image[title_image_bytes];  // the start of "cpgfx.dat"
extern int16_t title_image_loaded;              // bytes of title_image that the file filled, 0..2602

// The name of month (1..12, 0 "Zer"); a value outside 0..12 reads "???"
// instead of reading past the table.
const char* month_name(int16_t month);
// The name of weekday (0..6); a value outside reads "???".
const char* weekday_name(int16_t weekday);

// A filled panel over x..x + width, y..y + height (both ends included) with a
// light top and left edge and a dark bottom and right edge.
void draw_panel(int16_t x, int16_t y, int16_t width, int16_t height, int16_t fill, int16_t light, int16_t dark);
// label at (x, y) and value 6 pixels per label character further right, in the current colour.
void draw_label_value(int16_t x, int16_t y, const char* label, const char* value);
// Shows the help panel until a key is pressed; returns with last_scancode 0.
void show_help();
// Draws the local and universal time at the top of the screen.
void draw_status_line();
// Reads "cpgfx.dat" and draws the title card; does not wait.
void show_title_card();
