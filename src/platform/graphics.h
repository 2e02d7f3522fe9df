// The graphics calls the program draws with: a small 640 x 480, 16-colour
// drawing library on the screen planes of screen.h. Colours are palette slots
// (low four bits used); coordinates are pixels, x to the right, y downwards.
#pragma once
#include <cstdint>

// ---- library constants ----
constexpr int vga_driver = 9;   // driver number of the VGA
constexpr int vga_hi_mode = 2;  // 640 x 480, 16 colours
constexpr int solid_line = 0;   // line style: every pixel
constexpr int dotted_line = 1;  // line style: pattern 0xCCCC, two pixels on, two off
constexpr int solid_fill = 1;   // fill pattern: every pixel
constexpr int small_font = 2;   // the small font, each glyph as wide as its ink, one blank column after it
constexpr int horizontal_text = 0;

// A palette as getpalette reports it: its size and the colour register of each slot.
struct PaletteRecord {
  uint8_t size;
  int8_t colours[16];
};

// Nothing to register: the driver and the font are built in. Both return 0 (success).
int registerbgidriver(const void* driver);
int registerbgifont(const void* font);
// Enters graphics mode: opens the host's screen, clears it, resets the drawing state.
void initgraph(int* driver, int* mode, const char* driver_path);
// Leaves graphics mode: the host's screen is closed.
void closegraph();
// The whole screen becomes slot 0.
void cleardevice();
// The slot-to-register mapping (the VGA's default one).
void getpalette(PaletteRecord* palette);
// Sets colour register `reg` (0..255) to red, green, blue (6 bits each).
void setrgbpalette(int reg, int red, int green, int blue);
void setcolor(int colour);
int getcolor();
// style solid_line or dotted_line; pattern and thickness are accepted and not used (normal width).
void setlinestyle(int style, unsigned pattern, int thickness);
// pattern solid_fill; colour the fill colour of bar.
void setfillstyle(int pattern, int colour);
// font small_font, direction horizontal_text; size 4 draws capitals 7 pixels high, each glyph
// followed by one blank column (sizes 8, 12, ... draw each glyph pixel as a 2 x 2, 3 x 3, ... block).
void settextstyle(int font, int direction, int size);
// Filled box in the fill colour, both corners included, no outline.
void bar(int left, int top, int right, int bottom);
// Outline of the box in the current colour and line style.
void rectangle(int left, int top, int right, int bottom);
// Line in the current colour and line style, clipped to the screen.
void line(int x1, int y1, int x2, int y2);
// One pixel, clipped to the screen.
void putpixel(int x, int y, int colour);
// Text in the current colour, solid whatever the line style, top-left corner at (x, y).
void outtextxy(int x, int y, const char* text);
// Pixels that outtextxy advances over text: the glyphs' widths and the blank column after each.
int textwidth(const char* text);
