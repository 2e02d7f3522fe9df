// The city file: the places --city finds, written by tools/make_cities.cpp.
//
// Its layout, little-endian:
//   8 bytes   city_file_magic
//   uint16    number of zones, then each: uint8 length, the zone-file name
//   uint32    number of cities, most populous first, then each:
//             uint32 population
//             int16  latitude, centidegrees, north positive, -9000..9000
//             int16  longitude, centidegrees, west positive, -18000..18000
//             2 bytes country code (ISO 3166, upper case)
//             uint16 zone number
//             uint8 length, the name (UTF-8)
//             uint8 length, the Italian name (UTF-8; empty when Italian has none of its own)
//             uint8 length, the folded names it is found by, separated by '|'

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data_files.h"

constexpr char city_file_magic[8] = {'V', 'Q', 'C', 'I', 'T', 'Y', '1', '\n'};

struct City {
  uint32_t population;
  int16_t latitude;   // centidegrees, north positive
  int16_t longitude;  // centidegrees, west positive
  char country[3];    // two letters and the end
  uint16_t zone;      // index into CityFile::zones
  std::string name;
  std::string italian_name;
  std::string keys;  // folded names, '|' between them
};

struct CityFile {
  std::vector<std::string> zones;
  std::vector<City> cities;  // most populous first
};

// Reads the city file's bytes; false with a reason when they are not a whole, sound file.
bool read_city_file(const std::string& bytes, CityFile* file, std::string* reason);
// The bytes of the file's head up to its count of cities, at most.
constexpr size_t city_file_head_bytes = sizeof city_file_magic + 2 + 65535 * 256 + 4;
// Why a city file of size bytes that begins with head (its first
// city_file_head_bytes, or all of it) cannot be sound, before the rest is
// read: not a city file, cut short before its count of cities, or more bytes
// than that many cities can take. Empty when it may be.
std::string city_file_size_problem(const std::string& head, uint64_t size);
// The file's bytes for zones and cities (the tool that makes it, and the tests).
std::string city_file_bytes(const CityFile& file);
