/*
 * Passes date, clock, wait and key requests straight to the host layer, and holds the keyboard
 * byte and the two handler pointers, which start null.
 */
#include "platform/dos.h"

#include "platform/host.h"

uint8_t keyboard_data_port = 0;
InterruptHandler keyboard_vector = nullptr;
InterruptHandler break_handler = nullptr;

void dos_get_date(int16_t* year, int16_t* month, int16_t* day) {
  // The host writes plain ints, so they land here before being narrowed to 16 bits.
  int y, m, d;
  host_date(&y, &m, &d);
  *year = static_cast<int16_t>(y);
  *month = static_cast<int16_t>(m);
  *day = static_cast<int16_t>(d);
}

int64_t dos_clock_seconds() { return host_clock_seconds(); }

int dos_zone_offset(const char* zone, int64_t unix_seconds, int32_t* offset_seconds) {
  return host_zone_offset(zone, unix_seconds, offset_seconds) ? 1 : 0;
}

void delay(unsigned ms) { host_wait(ms); }

void dos_idle() { host_service(); }

bool dos_key_waiting() { return host_char_waiting(); }

void dos_read_key() { host_read_char(); }
