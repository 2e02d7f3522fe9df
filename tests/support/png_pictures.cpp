/*
 * Decodes a PNG through libpng into 3 bytes a pixel, and for palette images keeps the index of
 * each pixel as well. read_png opens the file, decode reads the header and has read_rows fetch the
 * pixels, and colour_indices then turns indices into colours. Failures end up as text in the
 * picture's error field.
 */
#include "support/png_pictures.h"

#include <png.h>

#include <cstdio>

namespace {

// Each index through the palette; false when one lies beyond it.
bool colour_indices(PngPicture* p, png_structp png, png_infop info) {
  png_colorp palette = nullptr;
  int colours = 0;
  png_get_PLTE(png, info, &palette, &colours);
  p->rgb.resize(p->indices.size() * 3);
  for (size_t i = 0; i < p->indices.size(); ++i) {
    if (p->indices[i] >= colours) return false;
    const png_color& c = palette[p->indices[i]];
    p->rgb[3 * i] = c.red;
    p->rgb[3 * i + 1] = c.green;
    p->rgb[3 * i + 2] = c.blue;
  }
  return true;
}

// The rows after the header, into indices (a palette image) or rgb (any other).
void read_rows(PngPicture* p, png_structp png, png_infop info) {
  const bool indexed = p->colour_type == PNG_COLOR_TYPE_PALETTE;
  if (indexed) {
    png_set_packing(png);  // one byte per index
  } else {
    // Palette images aside, these conversions bring any depth or kind to 8-bit red, green and
    // blue.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
  }
  // This settles the row layout, so it must follow the conversion requests and precede the first
  // row.
  png_read_update_info(png, info);
  const size_t row_bytes = static_cast<size_t>(p->width) * (indexed ? 1 : 3);
  std::vector<uint8_t>& pixels = indexed ? p->indices : p->rgb;
  pixels.resize(row_bytes * p->height);
  for (int y = 0; y < p->height; ++y) png_read_row(png, &pixels[row_bytes * y], nullptr);
  png_read_end(png, nullptr);
}

// The whole file into p; false when libpng gives up on it.
bool decode(std::FILE* f, PngPicture* p) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so this must be set before reading starts.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  p->width = static_cast<int>(png_get_image_width(png, info));
  p->height = static_cast<int>(png_get_image_height(png, info));
  // Read before the conversions are asked for, so depth and type stay those of the header.
  p->bit_depth = png_get_bit_depth(png, info);
  p->colour_type = png_get_color_type(png, info);
  read_rows(p, png, info);
  if (p->colour_type == PNG_COLOR_TYPE_PALETTE && !colour_indices(p, png, info))
    p->error = "an index beyond the palette";
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

PngPicture read_png(const std::string& path) {
  PngPicture p;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    p.error = "cannot open " + path;
    return p;
  }
  if (!decode(f, &p)) p.error = "libpng could not decode " + path;
  std::fclose(f);
  return p;
}
