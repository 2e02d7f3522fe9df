// The settings file vorq.ini: place, steps and time zone, kept between runs.
//
// Ten bytes, five little-endian 16-bit signed values in this order:
// longitude, latitude, view_step, time_step_minutes, time_zone.
#pragma once
#include <cstdint>

constexpr const char* settings_file_name = "vorq.ini";
constexpr int settings_file_size = 10;  // bytes

// Reads vorq.ini into the five fields. Returns 1 when the file held all ten
// bytes and every value is acceptable, otherwise 0 (the caller then sets all
// five defaults).
int load_settings();
// The ten bytes of vorq.ini for the five fields as they stand now.
void encode_settings(uint8_t* bytes);
// Writes the five fields to vorq.ini. The new contents go to a temporary file
// that then replaces vorq.ini, so a failed write leaves the old file whole.
// A file that cannot be written is passed over in silence.
void save_settings();
