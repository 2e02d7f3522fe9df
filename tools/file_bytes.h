// The one way the generators write their data files: the bytes made in
// memory, written whole.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Appends word as two bytes, low byte first, as the program reads its words.
void append_word(std::vector<uint8_t>& bytes, uint16_t word);
// Writes bytes as the file at path, replacing what it held; false when the
// file cannot be opened, written whole or closed.
[[nodiscard]] bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes);
