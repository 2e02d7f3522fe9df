#include "shell/settings.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "astro/followed_zone.h"
#include "platform/files.h"
#include "state/sky_state.h"
#include "ui/settings_dialog.h"

int settings_read_error = 0;
char settings_save_failure[settings_failure_size] = "";

namespace {

int16_t read_le16(const uint8_t* bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void write_le16(uint8_t* bytes, int16_t value) {
  uint16_t u = static_cast<uint16_t>(value);
  bytes[0] = static_cast<uint8_t>(u & 0xFF);
  bytes[1] = static_cast<uint8_t>(u >> 8);
}

bool settings_in_range() {
  return longitude >= -18000 && longitude <= 18000 && latitude >= -9000 && latitude <= 9000 &&
         time_zone >= -widest_zone && time_zone <= widest_zone && view_step >= smallest_view_step &&
         view_step <= largest_view_step && time_step_minutes >= 0 && time_step_minutes <= longest_time_step;
}

}  // namespace

// A short file, or a step the settings dialog could not have set, counts as
// damaged: a view step of 0 would leave the arrow keys doing nothing.
int load_settings() {
  std::FILE* f = open_regular_file(settings_file_name);
  const int open_error = f ? 0 : errno;
  settings_read_error = open_error == ENOENT ? 0 : open_error;
  if (!f) return 0;
  uint8_t bytes[settings_file_size];
  size_t got = std::fread(bytes, 1, settings_file_size, f);
  std::fclose(f);
  if (got != settings_file_size) return 0;
  longitude = read_le16(bytes + 0);
  latitude = read_le16(bytes + 2);
  view_step = read_le16(bytes + 4);
  time_step_minutes = read_le16(bytes + 6);
  time_zone = read_le16(bytes + 8);
  return settings_in_range() ? 1 : 0;
}

void encode_settings(uint8_t* bytes) {
  write_le16(bytes + 0, longitude);
  write_le16(bytes + 2, latitude);
  write_le16(bytes + 4, view_step);
  write_le16(bytes + 6, time_step_minutes);
  write_le16(bytes + 8, time_zone);
}

// The old file stays whole whatever fails, and one its user may not write
// is left as it is.
int save_settings() {
  uint8_t bytes[settings_file_size];
  encode_settings(bytes);
  settings_save_failure[0] = '\0';
  if (settings_read_error) {
    std::snprintf(settings_save_failure, settings_failure_size, "%s could not be read (%s), so it was left as it is",
                  settings_file_name, std::strerror(settings_read_error));
    return 0;
  }
  Replacement r =
      replace_file(settings_file_name, bytes, settings_file_size, settings_save_failure, settings_failure_size);
  return r == Replacement::failed ? 0 : 1;
}
