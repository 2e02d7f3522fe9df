// The ten bytes of a vorq.ini, written out here apart from the program's own
// writer: five little-endian 16-bit values in the file's order.
#pragma once
#include <cstdint>
#include <string>

inline std::string settings_bytes(int16_t lon, int16_t lat, int16_t view_step, int16_t time_step, int16_t zone) {
  std::string b;
  for (int16_t v : {lon, lat, view_step, time_step, zone}) {
    b += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
    b += static_cast<char>(static_cast<uint16_t>(v) >> 8);
  }
  return b;
}
