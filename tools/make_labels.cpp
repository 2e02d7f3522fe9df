// Writes the constellation-name bitmaps "nom.dat" from the constellations of
// the star data extract.
//
// Layout (16410 bytes): 194 unused bytes (zero); four shift variants of
// 3960 bytes, each 88 glyphs of 5 rows x 9 bytes in label order; zeros to the
// end. Glyph n is the Italian name of label n in capitals, drawn from the left
// edge of its 72-pixel cell; variant k is variant 0 shifted 2k pixels right,
// so a name may be at most 66 pixels wide.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "display/horizon.h"
#include "display/objects.h"
#include "file_bytes.h"
#include "label_font.h"
#include "source_data.h"

namespace {

constexpr int file_size = label_glyph_bytes;
constexpr int glyphs_offset = label_glyphs_start;
constexpr int label_count = last_label_code - first_label_code + 1;
constexpr int variants = 4;
constexpr int cell_bytes = label_width_bytes;
static_assert(label_count * label_glyph_size == label_variant_bytes, "one variant holds every label");
constexpr int cell_pixels = cell_bytes * 8;
constexpr int widest_name = cell_pixels - 2 * (variants - 1);  // 66

// The label texts in label order, or an empty list after a message when one does not fit.
std::vector<std::string> label_texts(const std::vector<source_data::Constellation>& constellations) {
  std::vector<int> numbers = source_data::label_numbers(constellations);
  std::vector<std::string> texts(label_count);
  bool fits = true;
  for (size_t i = 0; i < constellations.size(); ++i) {
    const source_data::Constellation& c = constellations[i];
    if (numbers[i] >= label_count) {
      std::fprintf(stderr, "make_labels: more than %d constellations\n", label_count);
      return {};
    }
    std::string text = label_font::label_text(c.id, c.italian_name);
    int width = label_font::text_width(text);
    if (width < 0) {
      std::fprintf(stderr, "make_labels: \"%s\" (%s) holds a character the label font lacks\n", text.c_str(),
                   c.id.c_str());
      fits = false;
    } else if (width < 1 || width > widest_name) {
      std::fprintf(stderr, "make_labels: \"%s\" (%s) is %d pixels wide, at most %d fit\n", text.c_str(), c.id.c_str(),
                   width, widest_name);
      fits = false;
    }
    texts[numbers[i]] = text;
  }
  int labels = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end()) + 1;
  if (labels != label_count) {
    std::fprintf(stderr, "make_labels: %d constellation names, want %d\n", labels, label_count);
    return {};
  }
  if (!fits) return {};
  return texts;
}

// 45 bytes: the text shifted right by shift pixels, bit 7 of each byte leftmost.
std::vector<uint8_t> glyph_bytes(const std::string& text, int shift) {
  std::vector<uint8_t> pixels(cell_pixels * label_font::glyph_rows, 0);
  label_font::draw_text(text, shift, cell_pixels, pixels);
  std::vector<uint8_t> bytes(cell_bytes * label_font::glyph_rows, 0);
  for (int r = 0; r < label_font::glyph_rows; ++r)
    for (int x = 0; x < cell_pixels; ++x)
      if (pixels[r * cell_pixels + x]) bytes[r * cell_bytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_labels SOURCE_DATA_DIR OUTPUT_FILE\n");
    return 2;
  }
  std::vector<std::string> texts = label_texts(source_data::read_constellations(argv[1]));
  if (texts.empty()) return 1;
  std::vector<uint8_t> file(glyphs_offset, 0);
  for (int k = 0; k < variants; ++k)
    for (const std::string& text : texts) {
      std::vector<uint8_t> glyph = glyph_bytes(text, 2 * k);
      file.insert(file.end(), glyph.begin(), glyph.end());
    }
  file.resize(file_size, 0);
  if (!write_file_bytes(argv[2], file)) {
    std::fprintf(stderr, "make_labels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
