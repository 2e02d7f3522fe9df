/*
 * Grows a caller's byte vector word by word and saves such a vector to disk.
 */
#include "file_bytes.h"

#include <cstdio>

void append_word(std::vector<uint8_t>& bytes, uint16_t word) {
  bytes.push_back(static_cast<uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<uint8_t>(word >> 8));
}

bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close comes first so that it runs even after a short write.
  return std::fclose(f) == 0 && written;
}
