// What each backend (the SDL window, the headless twin, the web page) defines
// for the platform code to call: the screen's opening, closing and servicing,
// the date and clock, and standard input. The platform's own reading of the
// machine's clock is in system_clock.h.
#pragma once
#include <cstdint>

// Opens the place where the screen is shown. A backend that cannot show it
// prints one line on standard error and ends the process with status 1.
void host_open_screen();
// Closes it again.
void host_close_screen();
// One service point: delivers pending key bytes to the installed keyboard
// handler, shows the screen if it changed, and rests when there was nothing to
// do, briefly or until the next event. Every poll of the keyboard byte and
// every millisecond of a wait goes through here.
void host_service();
// Waits ms milliseconds, servicing the host meanwhile.
void host_wait(unsigned ms);
// The host's local date.
void host_date(int* year, int* month, int* day);
// The host's clock in seconds since 1970-01-01 00:00 UT.
int64_t host_clock_seconds();
// The offset from universal time in force in the named zone ("Europe/Rome")
// at the instant, in seconds; false when the host does not know the zone.
bool host_zone_offset(const char* zone, int64_t unix_seconds, int32_t* offset_seconds);
// Whether a character waits on standard input, and reading it.
bool host_char_waiting();
void host_read_char();
