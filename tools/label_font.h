// The 5-pixel-high proportional capitals of the constellation name labels,
// and the label texts themselves. Shared by the label bitmap generator, which
// draws the names, and the catalogue generator, which centres each label on
// its constellation and so needs the drawn width.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace label_font {

constexpr int glyph_rows = 5;
constexpr int letter_gap = 1;  // blank columns between two characters

// One character: its rows from the top, '#' inked and '.' blank, all of the same width.
struct Glyph {
  char ch;
  const char* rows[glyph_rows];
};

// Looks up the glyph of an upper-case letter, a blank, '.' or '\''; nullptr for anything else.
const Glyph* find_glyph(char ch);
// Columns of one glyph.
int glyph_width(const Glyph& g);
// Columns that text takes when drawn: the glyphs and one blank column between each two.
// Returns -1 when text holds a character without a glyph.
int text_width(const std::string& text);
// Draws text into a row-major bitmap of width x glyph_rows pixels (1 inked),
// its left edge at column left. Columns beyond width are dropped.
void draw_text(const std::string& text, int left, int width, std::vector<uint8_t>& pixels);

// The label text of a constellation from its Italian name: in capitals, or
// the usual short form where the full name would not fit a label.
std::string label_text(const std::string& id, const std::string& italian_name);

}  // namespace label_font
