// What each backend (the SDL window, the headless twin) provides to the
// shared platform code: the screen's opening and closing and servicing.
#pragma once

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
// Whether a character waits on standard input, and reading it.
bool host_char_waiting();
void host_read_char();

// The host computer's local date, for backends that take the date from it.
void system_local_date(int* year, int* month, int* day);
