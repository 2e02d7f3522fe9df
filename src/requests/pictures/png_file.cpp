#include "requests/pictures/png_file.h"

#include <png.h>

#include <cstdio>

namespace {

// A failed write is reported by the caller, in its own words: libpng only gives up.
[[noreturn]] void give_up(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore_warning(png_structp, png_const_charp) {}

// Zlib's fastest level: the screen's large even areas still pack well.
constexpr int fast_compression = 1;

// Writes one PNG through libpng to out: the header, then whatever write_body
// adds (a palette, the rows). libpng gives up by a long jump back here, so
// every failure ends in the one place that cleans up.
template <typename WriteBody>
bool write_png(std::FILE* out, int width, int height, int depth, int colour_type, WriteBody write_body) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, give_up, ignore_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, width, height, depth, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  write_body(png, info);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_rgb_png(const char* path, int width, int height, const uint8_t* rgb) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool written = write_png(f, width, height, 8, PNG_COLOR_TYPE_RGB, [&](png_structp png, png_infop info) {
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgb + static_cast<size_t>(y) * width * 3);
  });
  return std::fclose(f) == 0 && written;
}

bool write_indexed_png(std::FILE* out, int width, int height, const uint8_t palette[16][3], const uint8_t* nibbles) {
  return write_png(out, width, height, 4, PNG_COLOR_TYPE_PALETTE, [&](png_structp png, png_infop info) {
    png_color colours[16];
    for (int s = 0; s < 16; ++s) colours[s] = png_color{palette[s][0], palette[s][1], palette[s][2]};
    png_set_PLTE(png, info, colours, 16);
    // Row filters gain nothing on palette indices and cost time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, fast_compression);
    png_write_info(png, info);
    size_t row_bytes = static_cast<size_t>(width) / 2;
    for (int y = 0; y < height; ++y) png_write_row(png, nibbles + static_cast<size_t>(y) * row_bytes);
  });
}
