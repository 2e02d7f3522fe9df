/*
 * Waiting polls through dos_idle, which lets the handler store a code.
 */
#include "state/key_byte.h"

#include "platform/dos.h"

volatile uint8_t last_scancode = 0;

uint8_t poll_scancode() {
  dos_idle();
  return last_scancode;
}

uint8_t wait_for_key() {
  while (poll_scancode() == 0) {
  }
  return last_scancode;
}
