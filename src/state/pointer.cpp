/*
 * Holds one click at most: a newer one overwrites the point, and take_click empties the slot.
 */
#include "state/pointer.h"

#include "platform/screen.h"
#include "state/key_byte.h"

volatile uint8_t click_waiting = 0;
int16_t click_x = 0;
int16_t click_y = 0;
uint8_t clicks_taken = 0;

void take_clicks(uint8_t on) {
  clicks_taken = on;
  if (!on) click_waiting = 0;
}

void deliver_click(int16_t x, int16_t y) {
  if (!clicks_taken || x < 0 || y < 0 || x >= screen_width || y >= screen_height) return;
  click_x = x;
  click_y = y;
  click_waiting = 1;
}

int take_click(int16_t* x, int16_t* y) {
  if (!click_waiting) return 0;
  *x = click_x;
  *y = click_y;
  click_waiting = 0;
  return 1;
}

void wait_for_key_or_click() {
  // A key stays in last_scancode for the caller, and a click stays waiting until take_click.
  while (poll_scancode() == 0 && !click_waiting) {
  }
}
