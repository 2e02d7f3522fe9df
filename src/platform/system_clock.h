// The host computer's own date, clock and zone files, which the platform
// layer reads for the backends that take their time from the machine.
#pragma once
#include <cstdint>

// The host computer's local date and clock.
void system_local_date(int* year, int* month, int* day);
int64_t system_clock_seconds();
// The zone's offset from the system's zone files, through the C library.
bool system_zone_offset(const char* zone, int64_t unix_seconds, int32_t* offset_seconds);
