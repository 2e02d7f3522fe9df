// read_city_file with any bytes: it accepts exactly what it can write back
// byte for byte, every city it accepts is on the globe with a zone of the
// file, and looking names up in an accepted file never fails.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "requests/places/places.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CityFile file;
  std::string reason;
  if (!read_city_file(bytes, &file, &reason)) {
    if (reason.empty()) broken("a refused city file with no reason");
    return 0;
  }
  if (city_file_bytes(file) != bytes) broken("an accepted city file does not write back as it was read");
  for (const City& c : file.cities) {
    if (c.latitude < -9000 || c.latitude > 9000 || c.longitude < -18000 || c.longitude > 18000)
      broken("an accepted city off the globe: %d %d", c.latitude, c.longitude);
    if (c.zone >= file.zones.size()) broken("an accepted city with zone %u of %zu", c.zone, file.zones.size());
  }
  // The file's own names, a namesake's country and a near miss.
  std::vector<std::string> queries = {"roma", "Paris, US", "Pariss", ""};
  if (!file.cities.empty()) queries.push_back(file.cities[0].name + ", " + file.cities[0].country);
  for (const std::string& q : queries) {
    CityMatch match;
    std::vector<std::string> near;
    if (find_city(file, q, &match, &near) == CityAnswer::found && !match.city)
      broken("found no city for '%s'", q.c_str());
    if (near.size() > 5) broken("%zu near spellings for '%s'", near.size(), q.c_str());
  }
  return 0;
}
