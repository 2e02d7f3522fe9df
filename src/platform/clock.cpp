#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/host.h"

void system_local_date(int* year, int* month, int* day) {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  *year = local.tm_year + 1900;
  *month = local.tm_mon + 1;
  *day = local.tm_mday;
}

int64_t system_clock_seconds() { return static_cast<int64_t>(std::time(nullptr)); }

namespace {

// The zone files hold names of letters, digits and "/_-+"; anything else
// (a path with "..", a rule string) is not a zone name.
bool is_zone_name(const char* zone) {
  if (!zone[0] || zone[0] == '/' || zone[0] == '.') return false;
  for (const char* c = zone; *c; ++c) {
    const bool letter = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9');
    if (!letter && *c != '/' && *c != '_' && *c != '-' && *c != '+') return false;
  }
  return true;
}

// Sets TZ for one conversion and puts the caller's back afterwards, so the
// program's own local date is untouched.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    const char* old = std::getenv("TZ");
    had_old_ = old != nullptr;
    if (had_old_) old_ = old;
    setenv("TZ", (std::string(":") + zone).c_str(), 1);
    tzset();
  }
  ~ZoneScope() {
    if (had_old_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

 private:
  bool had_old_ = false;
  std::string old_;
};

// The C library takes a zone it has no file of for universal time, so the
// file is looked for first (where TZDIR says, as the C library does).
bool zone_file_exists(const char* zone) {
  const char* folder = std::getenv("TZDIR");
  const std::string path = std::string(folder && folder[0] ? folder : "/usr/share/zoneinfo") + "/" + zone;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

bool system_zone_offset(const char* zone, int64_t unix_seconds, int32_t* offset_seconds) {
  if (!is_zone_name(zone) || !zone_file_exists(zone)) return false;
  ZoneScope scope(zone);
  const std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return false;
  *offset_seconds = static_cast<int32_t>(local.tm_gmtoff);
  return true;
}
