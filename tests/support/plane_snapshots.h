// Snapshots of the four screen planes and how many pixels two of them differ in.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/screen.h"

using PlaneSnapshot = std::vector<uint8_t>;

inline void clear_screen_planes() { std::memset(screen_planes, 0, sizeof screen_planes); }

inline PlaneSnapshot snapshot_planes() {
  const uint8_t* first = &screen_planes[0][0];
  return PlaneSnapshot(first, first + sizeof screen_planes);
}

inline void restore_planes(const PlaneSnapshot& s) { std::memcpy(screen_planes, s.data(), sizeof screen_planes); }

// The number of pixels whose slot differs between two snapshots of the planes.
inline int differing_pixels(const PlaneSnapshot& a, const PlaneSnapshot& b) {
  int count = 0;
  for (int offset = 0; offset < plane_bytes; ++offset) {
    uint8_t diff = 0;
    for (int p = 0; p < 4; ++p) diff |= static_cast<uint8_t>(a[p * plane_bytes + offset] ^ b[p * plane_bytes + offset]);
    count += __builtin_popcount(diff);
  }
  return count;
}
