/*
 * Packs rows of 8-bit RGB pixels into a PNG file through libpng, whose errors jump back to a
 * single cleanup branch instead of ending the process.
 */
#include "backends/pictures/png_file.h"

#include <png.h>

#include <cstdio>

namespace {

// A failed write is reported by the caller, in its own words: libpng only gives up.
[[noreturn]] void give_up(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore_warning(png_structp, png_const_charp) {}

}  // namespace

bool write_rgb_png(const char* path, int width, int height, const uint8_t* rgb) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, give_up, ignore_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error in the calls below returns here with a nonzero value, so failed set-up and
  // failed writing share this cleanup.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rgb + static_cast<size_t>(y) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at the close, so its result counts too.
  return std::fclose(f) == 0;
}
