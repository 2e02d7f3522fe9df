// Writing pictures as PNG files, for the headless twin's snapshots and the icon tool.
#pragma once
#include <cstdint>

// Writes width x height pixels of 8-bit red, green, blue, row after row. False when the file cannot be written.
bool write_rgb_png(const char* path, int width, int height, const uint8_t* rgb);
