// The 640 x 480 16-colour screen: four bit planes, 16 palette slots and the
// 256 colour registers they map to. The plane writers and the graphics calls
// write here; each backend shows it.
#pragma once
#include <cstdint>

constexpr int screen_width = 640;
constexpr int screen_height = 480;
constexpr int plane_row_bytes = 80;                           // bytes per row of one plane
constexpr int plane_bytes = plane_row_bytes * screen_height;  // 38400

// ---- screen memory ----
// Plane p holds bit p of every pixel's slot; the byte of pixel (x, y) is at
// y * 80 + x / 8 and bit 7 is the leftmost of its eight pixels.
extern uint8_t screen_planes[4][plane_bytes];
// Colour register shown by each palette slot (0..255).
extern uint8_t palette_slot_registers[16];
// Red, green, blue of each colour register, 6 bits each (0..63).
extern uint8_t colour_registers[256][3];
// Set by every write to the planes or the registers; cleared when a backend shows the screen.
extern bool screen_changed;

// ---- how the colours are shown ----
extern bool night_mode;  // true: every slot shown as a red of its brightness (--night, night_red); false: as set

// The palette slot (0..15) of pixel (x, y); x and y must be on the screen.
uint8_t screen_pixel(int x, int y);
// Writes slot (low four bits) into pixel (x, y); x and y must be on the screen.
void screen_set_pixel(int x, int y, uint8_t slot);
// Writes slot into pixels left..right (inclusive) of row y, whole bytes at a
// time; all three must be on the screen and left <= right.
void screen_fill_span(int y, int left, int right, uint8_t slot);
// Puts the colour registers back to their power-on values (the default mapping's greys and colours).
void reset_colour_registers();
// At night the dimmest text (the constellation names of the plain rendering)
// has this brightness (6 bits); it and everything brighter are shown in reds
// from night_text_red up, which reads at 4.5:1 on black, and everything dimmer
// in proportion below it, so the order of brightness is kept.
constexpr uint8_t night_text_brightness = 9;
constexpr uint8_t night_text_red = 59;
// The 6-bit red shown at night for a 6-bit brightness (0..63): 0 stays black.
uint8_t night_red(uint8_t brightness);
// The 6-bit red, green, blue that palette slot shows: its colour register's,
// or at night a red of its brightness (night_red) with no green or blue.
void slot_colour(uint8_t slot, uint8_t rgb[3]);
// The 8-bit red, green, blue that palette slot shows, scaled from 6 bits as v * 255 / 63.
void slot_rgb(uint8_t slot, uint8_t rgb[3]);
// A 6-bit colour register's level (0..63) as an 8-bit one (0..255), as the
// snapshots, the pictures and the windows show it: level * 255 / 63, rounded down.
constexpr uint8_t eight_bit_level(uint8_t six_bit) { return static_cast<uint8_t>(six_bit * 255 / 63); }
// Writes the whole screen as palette slots, two pixels a byte with the left one
// in the high nibble, row after row (640 * 480 / 2 bytes).
void screen_to_nibbles(uint8_t* nibbles);
// One screen row y (0..479) as palette slots, left to right.
void screen_row_slots(int y, uint8_t slots[screen_width]);
// Converts the whole screen into 0xAARRGGBB pixels, row after row (640 * 480 of them).
void screen_to_argb(uint32_t* pixels);
// The same with the pixel value of each palette slot given, in whatever byte order the host takes.
void screen_to_pixels(const uint32_t colours[16], uint32_t* pixels);
