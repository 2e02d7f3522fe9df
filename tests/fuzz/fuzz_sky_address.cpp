// The page address's options, the one parser fed by other people's links:
// any query goes through address_options, then parse_sky_options. Every sky
// they accept lies inside the ranges its keys can type, and a refusal names
// the wrong part in a line without control bytes, never a huge one.
//
// Input: the query of an address, without its '?'.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "requests/sky_link/sky_link.h"

namespace {

// 15 January 2026, zone 1, the default steps, facing north; the clock at 2026-01-15 12:00 UT.
const RenderStart start{2026, 1, 15, 1, 5, 200, 0, 0, 1768478400};

void check_message(const std::string& text, const char* what) {
  if (text.size() > 400) broken("%s of %zu bytes", what, text.size());
  if (!shows_safely(text)) broken("%s holds a control byte or one that is not UTF-8", what);
}

void check_sky(const RenderOptions& o) {
  if (o.year < first_year || o.year > last_year || !real_date(o.year, o.month, o.day))
    broken("a date outside the dialog's years: %d-%d-%d", o.year, o.month, o.day);
  if (o.hour < 0 || o.hour > 23 || o.minute < 0 || o.minute > 59) broken("a time of %d:%d", o.hour, o.minute);
  if (o.time_zone < -12 || o.time_zone > 12) broken("a zone of %d hours", o.time_zone);
  if (o.view_given && (o.azimuth < 0 || o.azimuth > 36000 || o.altitude < 0 || o.altitude > 6000))
    broken("a view of %d, %d", static_cast<int>(o.azimuth), static_cast<int>(o.altitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string query(reinterpret_cast<const char*>(data), size);
  std::vector<AddressOption> options;
  std::string bad;
  std::vector<std::string> ignored;
  if (!address_options(query, &options, &bad, &ignored)) return 0;
  std::vector<std::string> args;
  for (const AddressOption& o : options) args.push_back(o.option);
  RenderOptions sky;
  std::string error;
  if (!parse_sky_options(args, start, &sky, &error)) {
    check_message(error, "the refusal");
    return 0;
  }
  // A city needs the city file and the zone files, which the page looks up apart.
  if (sky.city_given || sky.now) return 0;
  check_sky(sky);
  if (sky.view_name.empty()) (void)sky_keys(sky, start);
  return 0;
}
