// The operating-system services the program uses: the date, waits, the
// keyboard interrupt vector and data port, the check for a waiting character.
#pragma once
#include <cstdint>

using InterruptHandler = void (*)();

// ---- keyboard hardware ----
// The byte that the keyboard is delivering now; the handler reads it.
extern uint8_t keyboard_data_port;
// The handler that receives each key byte (null: the bytes are dropped).
extern InterruptHandler keyboard_vector;

// The current date of the system clock.
void dos_get_date(int16_t* year, int16_t* month, int16_t* day);
// The system clock: seconds since 1970-01-01 00:00 UT.
int64_t dos_clock_seconds();
// The offset from universal time in force in the named zone at the instant
// (seconds since 1970 UT), in seconds; 0 when the zone is unknown, else 1.
int dos_zone_offset(const char* zone, int64_t unix_seconds, int32_t* offset_seconds);
// A wait of ms milliseconds.
void delay(unsigned ms);
// One poll point: lets the host deliver key bytes and show the screen.
void dos_idle();
// Whether a character waits in the system's keyboard buffer.
bool dos_key_waiting();
// Reads one character without echo and discards it.
void dos_read_key();

// ---- break handler ----
// Called when the user closes the program from outside it (the window's close
// button); the program shuts down through it. Null: the host just ends the process.
extern InterruptHandler break_handler;
