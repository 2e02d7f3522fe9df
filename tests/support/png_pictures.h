// Reading back the PNG pictures the programs write, as a viewer would show them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
  std::string error;  // empty when the file was read whole
  int width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;  // as the file's header gives them (PNG_COLOR_TYPE_*)
  std::vector<uint8_t> indices;        // a palette image's index of each pixel, row after row
  std::vector<uint8_t> rgb;            // 3 bytes a pixel, row after row
};

// Any PNG: a palette image keeps its indices too; an alpha channel is dropped.
PngPicture read_png(const std::string& path);
