// The text font: one bitmap glyph for each printable ASCII character, each as
// wide as its ink and followed by one blank column, so that neighbours never
// touch and narrow letters take little room. Capitals and digits are 7 pixels
// high; lower-case descenders take two more rows.
#pragma once

// ---- text font ----
constexpr int text_glyph_max_columns = 5;  // inked columns of the widest glyph
constexpr int text_glyph_rows = 9;         // rows from the capital top: 7 for capitals, then 2 of descender
constexpr int text_glyph_gap = 1;          // blank columns after each glyph at size 4
constexpr int text_first_char = 32;        // the font covers the characters 32..126
constexpr int text_last_char = 126;

// A glyph's rows from the top, each text_glyph_width(c) characters long, '#'
// inked and '.' blank. Characters outside the font have the glyph of '?'.
const char* const* text_glyph(char c);
// Columns of the glyph of c, 1..text_glyph_max_columns.
int text_glyph_width(char c);
// Pixels from the start of c to the start of the next character at size 4.
int text_advance(char c);
