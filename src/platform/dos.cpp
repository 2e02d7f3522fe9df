#include "platform/dos.h"

#include "platform/host.h"

uint8_t keyboard_data_port = 0;
InterruptHandler keyboard_vector = nullptr;
InterruptHandler break_handler = nullptr;

void dos_get_date(int16_t* year, int16_t* month, int16_t* day) {
  int y, m, d;
  host_date(&y, &m, &d);
  *year = static_cast<int16_t>(y);
  *month = static_cast<int16_t>(m);
  *day = static_cast<int16_t>(d);
}

void delay(unsigned ms) { host_wait(ms); }

void dos_idle() { host_service(); }

bool dos_key_waiting() { return host_char_waiting(); }

void dos_read_key() { host_read_char(); }
