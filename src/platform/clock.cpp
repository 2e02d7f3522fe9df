#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/system_clock.h"

// A clock whose year the C library cannot hold reads as the farthest year an
// int holds, on its 1 January; the year is summed in 64 bits, as tm_year may
// lie within 1900 of the int's limit.
void system_local_date(int* year, int* month, int* day) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&t, &local)) {
    *year = t < 0 ? INT_MIN : INT_MAX;
    *month = 1;
    *day = 1;
    return;
  }
  const int64_t full_year = int64_t{local.tm_year} + 1900;
  *year = static_cast<int>(std::clamp<int64_t>(full_year, INT_MIN, INT_MAX));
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

// The header of a zone file: its magic, its version and six counts.
constexpr size_t zone_header_bytes = 44;

uint32_t big_endian_word(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The bytes of the block a header at p announces, times of time_bytes each;
// 0 when p is not a zone file's header or announces no local time type.
uint64_t zone_block_bytes(const unsigned char* p, uint64_t time_bytes) {
  if (std::memcmp(p, "TZif", 4) != 0) return 0;
  const uint64_t utc_flags = big_endian_word(p + 20), standard_flags = big_endian_word(p + 24),
                 leaps = big_endian_word(p + 28), times = big_endian_word(p + 32), types = big_endian_word(p + 36),
                 letters = big_endian_word(p + 40);
  if (types == 0) return 0;
  return zone_header_bytes + times * (time_bytes + 1) + types * 6 + letters + leaps * (time_bytes + 4) +
         standard_flags + utc_flags;
}

// The C library takes a zone whose file it cannot read (missing, a folder,
// cut short, not a zone file at all) for universal time, so the file is
// checked first, where TZDIR says as the C library does: a regular file
// whose headers announce no more bytes than it holds.
bool zone_file_is_whole(const char* zone) {
  const char* folder = std::getenv("TZDIR");
  const std::string path = std::string(folder && folder[0] ? folder : "/usr/share/zoneinfo") + "/" + zone;
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char header[zone_header_bytes];
  const uint64_t size = static_cast<uint64_t>(status.st_size);
  bool whole = std::fread(header, 1, sizeof header, f) == sizeof header;
  const uint64_t first = whole ? zone_block_bytes(header, 4) : 0;
  whole = first != 0 && first <= size;
  // From version 2 on, a second header and block of 64-bit times follow the first.
  if (whole && header[4] >= '2') {
    whole = std::fseek(f, static_cast<long>(first), SEEK_SET) == 0 &&
            std::fread(header, 1, sizeof header, f) == sizeof header;
    const uint64_t second = whole ? zone_block_bytes(header, 8) : 0;
    whole = second != 0 && first + second <= size;
  }
  std::fclose(f);
  return whole;
}

}  // namespace

bool system_zone_offset(const char* zone, int64_t unix_seconds, int32_t* offset_seconds) {
  if (!is_zone_name(zone) || !zone_file_is_whole(zone)) return false;
  ZoneScope scope(zone);
  const std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return false;
  *offset_seconds = static_cast<int32_t>(local.tm_gmtoff);
  return true;
}
