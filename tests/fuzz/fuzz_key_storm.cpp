// A key storm: any stream of keyboard bytes fed to the whole program on the
// headless twin, with Q held back until the end. The promise: no crash, no
// hang, the view and the state stay in their ranges, and the vorq.ini written
// at shutdown is accepted by the next start.
//
// Input: pairs of bytes, a keyboard byte (below 0x80 a make code, from 0x80 a
// release, the 0xE0 prefix or an acknowledge) and the milliseconds until the
// next one. An input of odd length (a byte left over) also shows the Sun,
// the Moon and the planets (--planets).
#include <cstdint>
#include <cstdio>
#include <string>

#include "display/star_names.h"
#include "fuzz_support.h"
#include "session_scripts.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "sky/planets.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"

namespace {

constexpr uint8_t key_q = 0x10;
constexpr size_t most_keys = 400;
constexpr unsigned longest_storm_ms = 12000;

// The script line that makes the keyboard send byte b.
std::string key_byte_line(uint8_t b) {
  char line[32];
  std::snprintf(line, sizeof line, "%s 0x%02X\n", b & 0x80 ? "up" : "down", b & 0x7F);
  return line;
}

std::string storm_script(const uint8_t* data, size_t size) {
  std::string script;
  unsigned elapsed = 0;
  for (size_t i = 0; i + 1 < size && i / 2 < most_keys && elapsed < longest_storm_ms; i += 2) {
    if (data[i] == key_q) continue;
    script += key_byte_line(data[i]);
    script += "wait " + std::to_string(data[i + 1]) + "\n";
    elapsed += data[i + 1];
  }
  return script + leave_and_quit();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepare_session_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::remove(settings_file_name);
  planets_on = (size & 1) != 0;
  // Each storm is a fresh start: N left the names on in the last one.
  star_names_on = false;
  run_session(storm_script(data, size));
  if (view_azimuth < 0 || view_azimuth > 35999) broken("view_azimuth %d", view_azimuth);
  if (view_altitude < 0 || view_altitude > 6000) broken("view_altitude %d", view_altitude);
  if (vis_count < 0 || vis_count > visible_capacity) broken("vis_count %d", vis_count);
  if (time_zone < -12 || time_zone > 12) broken("time_zone %d", time_zone);
  if (load_settings() != 1) broken("the next start rejects the vorq.ini written at shutdown");
  return 0;
}
