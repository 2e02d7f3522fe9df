#include "label_font.h"

#include <cctype>
#include <cstring>
#include <map>

namespace label_font {

namespace {

// Round letters (C, G, O, Q) are a column wider than the plain ones so that
// they do not read as boxes; M, N and W need the width for their diagonals.
const Glyph glyphs[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
    {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}},
    {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##.", "#...", "#.##", "#..#", ".###"}},
    {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"#", "#", "#", "#", "#"}},
    {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
    {'O', {".##.", "#..#", "#..#", "#..#", ".##."}},
    {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".##.", "#..#", "#..#", "#.#.", ".#.#"}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {' ', {"..", "..", "..", "..", ".."}},
    {'.', {".", ".", ".", ".", "#"}},
    {'\'', {"#", "#", ".", ".", "."}},
};

// Names that do not fit the 66 columns a label has at its largest shift,
// with the short forms Italian star maps use; and the one name of the
// source whose spelling is mended.
const std::map<std::string, std::string> short_forms = {
    {"Ant", "MACCHINA PNEUM."},    // Macchina Pneumatica
    {"Aps", "UCC. DEL PARADISO"},  // Uccello del Paradiso
    {"Cae", "BULINO"},             // Bulino dello Incisore
    {"Com", "CHIOMA BERENICE"},    // Chioma di Berenice
    {"TrA", "TRIANG. AUSTRALE"},   // Triangolo Australe
    {"Oph", "OFIUCO"},             // the source spells it Ofiucho
};

}  // namespace

const Glyph* find_glyph(char ch) {
  for (const Glyph& g : glyphs)
    if (g.ch == ch) return &g;
  return nullptr;
}

int glyph_width(const Glyph& g) { return static_cast<int>(std::strlen(g.rows[0])); }

int text_width(const std::string& text) {
  int width = 0;
  for (char ch : text) {
    const Glyph* g = find_glyph(ch);
    if (!g) return -1;
    if (width > 0) width += letter_gap;
    width += glyph_width(*g);
  }
  return width;
}

void draw_text(const std::string& text, int left, int width, std::vector<uint8_t>& pixels) {
  int x = left;
  for (char ch : text) {
    const Glyph* g = find_glyph(ch);
    if (!g) continue;
    for (int r = 0; r < glyph_rows; ++r)
      for (int c = 0; g->rows[r][c]; ++c)
        if (g->rows[r][c] == '#' && x + c >= 0 && x + c < width) pixels[r * width + x + c] = 1;
    x += glyph_width(*g) + letter_gap;
  }
}

std::string label_text(const std::string& id, const std::string& italian_name) {
  auto it = short_forms.find(id);
  if (it != short_forms.end()) return it->second;
  std::string text;
  for (char ch : italian_name) text += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

}  // namespace label_font
