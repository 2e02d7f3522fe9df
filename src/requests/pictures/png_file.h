// Writing pictures as PNG files, for the headless twin's snapshots and the icon tool.
#pragma once
#include <cstdint>
#include <cstdio>

// Writes width x height pixels of 8-bit red, green, blue, row after row. False when the file cannot be written.
[[nodiscard]] bool write_rgb_png(const char* path, int width, int height, const uint8_t* rgb);
// Writes width x height pixels of 4 bits each, two a byte with the left one in
// the high nibble, indexing a 16-colour palette of 8-bit red, green, blue; width
// must be even, to out (left open). Compresses fast: a snapshot is written in a
// few milliseconds. False when out takes no more bytes.
[[nodiscard]] bool write_indexed_png(std::FILE* out, int width, int height, const uint8_t palette[16][3],
                                     const uint8_t* nibbles);
