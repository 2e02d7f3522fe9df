// load_settings with any vorq.ini: it accepts exactly the files that pass the
// range tests, and after start-up the five values are always valid and are
// written back as a file that the next start accepts.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "session_scripts.h"
#include "shell/settings.h"
#include "state/sky_state.h"

namespace {

constexpr size_t settings_bytes = 10;

struct Settings {
  int16_t longitude, latitude, view_step, time_step_minutes, time_zone;
};

constexpr Settings defaults = {-1220, 4450, 200, 5, 1};

int16_t le16(const uint8_t* b) { return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8))); }

Settings decode(const uint8_t* b) { return {le16(b), le16(b + 2), le16(b + 4), le16(b + 6), le16(b + 8)}; }

// The range tests: the place on the globe, a time zone of whole hours from -12
// to 12, a view step of 2 to 30 degrees and a time step of 0 to 32000 minutes,
// as the settings dialog takes them.
bool acceptable(const Settings& s) {
  return s.longitude >= -18000 && s.longitude <= 18000 && s.latitude >= -9000 && s.latitude <= 9000 &&
         s.time_zone >= -12 && s.time_zone <= 12 && s.view_step >= 200 && s.view_step <= 3000 &&
         s.time_step_minutes >= 0 && s.time_step_minutes <= 32000;
}

Settings current() { return {longitude, latitude, view_step, time_step_minutes, time_zone}; }

bool same(const Settings& a, const Settings& b) {
  return a.longitude == b.longitude && a.latitude == b.latitude && a.view_step == b.view_step &&
         a.time_step_minutes == b.time_step_minutes && a.time_zone == b.time_zone;
}

void check_values(const char* when, const Settings& wanted) {
  Settings got = current();
  if (!same(got, wanted)) {
    broken("%s: got %d %d %d %d %d, wanted %d %d %d %d %d", when, got.longitude, got.latitude, got.view_step,
           got.time_step_minutes, got.time_zone, wanted.longitude, wanted.latitude, wanted.view_step,
           wanted.time_step_minutes, wanted.time_zone);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepare_session_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_file(settings_file_name, std::string(reinterpret_cast<const char*>(data), size));
  bool whole = size >= settings_bytes;
  Settings read = whole ? decode(data) : defaults;
  bool accepted = whole && acceptable(read);

  int result = load_settings();
  if (result != (accepted ? 1 : 0))
    broken("load_settings returned %d for a file it should %s", result, accepted ? "accept" : "reject");
  if (accepted) check_values("after load_settings", read);

  run_session(dismiss_title_card() + leave_and_quit());
  check_values("after a session", accepted ? read : defaults);
  if (load_settings() != 1) broken("the next start rejects the vorq.ini written at shutdown");
  check_values("after reading the written file", accepted ? read : defaults);
  return 0;
}
