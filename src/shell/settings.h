// The settings file vorq.ini: place, steps and time zone, kept between runs.
//
// Ten bytes, five little-endian 16-bit signed values in this order:
// longitude, latitude, view_step, time_step_minutes, time_zone.
#pragma once
#include <cstdint>

constexpr const char* settings_file_name = "vorq.ini";
constexpr int settings_file_size = 10;  // bytes
constexpr int settings_failure_size = 512;

// ---- reading ----
// The errno of a vorq.ini that load_settings found but could not open (EACCES
// for one its user may not read), else 0. save_settings then leaves the file
// as it is, since the settings it holds were never seen.
extern int settings_read_error;

// ---- save failure ----
// Why the last save_settings failed, one line of text; empty after a save that did not fail.
extern char settings_save_failure[settings_failure_size];

// Reads vorq.ini into the five fields. Returns 1 when the file held all ten
// bytes and every value lies in the range the settings dialog takes, otherwise
// 0 (the caller then sets all five defaults). A vorq.ini that is not a regular
// file counts as missing.
[[nodiscard]] int load_settings();
// The ten bytes of vorq.ini for the five fields as they stand now.
void encode_settings(uint8_t* bytes);
// Writes the five fields to vorq.ini (through a link, into the file it points
// to). The new contents go to a fresh temporary file that then replaces the
// file, so a failed write leaves the old file whole. A vorq.ini its user may
// not write is left alone. One that could not be read at the start is not
// replaced either, and that counts as a failure. Returns 0 when the save
// failed (the reason is in settings_save_failure), else 1.
[[nodiscard]] int save_settings();
