// The title card shown at start-up, from "cpgfx.dat".
#pragma once
#include <cstdint>

constexpr int title_image_bytes = 2602;

// Layout of "cpgfx.dat": a header, then the title bitmap, then a tail.
constexpr int title_bitmap_offset = 194;
constexpr int title_bitmap_width_bytes = 23;  // 184 pixels
constexpr int title_bitmap_rows = 104;

// ---- title ----
extern uint8_t title_image[title_image_bytes];  // the start of "cpgfx.dat"
extern int16_t title_image_loaded;              // bytes of title_image that the file filled, 0..2602

// Reads "cpgfx.dat" and draws the title card; does not wait.
void show_title_card();
