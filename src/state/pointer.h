// Clicks and taps on the screen, from the window's mouse, the page's finger
// or the twin's script, for the loops that wait for a key or a click.
#pragma once
#include <cstdint>

// ---- pointer ----
extern volatile uint8_t click_waiting;  // 1 when a click has come and not been taken, else 0
extern int16_t click_x;                 // screen pixels, 0..639, of the click waiting
extern int16_t click_y;                 // screen pixels, 0..479
extern uint8_t clicks_taken;            // 1 while a screen that acts on a click is shown, else 0

// A click means something only on the sky and on the INFO panel: one made on
// any other screen is dropped, so that it cannot open a panel later.
// Sets clicks_taken; turning it off drops a click that waits.
void take_clicks(uint8_t on);

// A click at (x, y) in screen pixels, from a backend; a point off the screen,
// or any click while clicks_taken is 0, is not taken.
void deliver_click(int16_t x, int16_t y);
// Takes the waiting click: 1 with its point, or 0 when none waits.
int take_click(int16_t* x, int16_t* y);
// Polls until a key is down or a click waits.
void wait_for_key_or_click();
