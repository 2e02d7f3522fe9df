// The text font: one bitmap glyph for each printable ASCII character, drawn
// for this screen's 6-pixel character cell. Capitals and digits are 7 pixels
// high and 5 wide, so a blank column always parts two neighbours; lower-case
// descenders take two more rows.
#pragma once

// ---- text font ----
constexpr int text_glyph_columns = 5;  // inked columns of a glyph, left to right
constexpr int text_glyph_rows = 9;     // rows from the capital top: 7 for capitals, then 2 of descender
constexpr int text_advance = 6;        // pixels from one character to the next at size 4
constexpr int text_first_char = 32;    // the font covers the characters 32..126
constexpr int text_last_char = 126;

// A glyph's rows from the top, each text_glyph_columns characters long, '#'
// inked and '.' blank. Characters outside the font have the glyph of '?'.
const char* const* text_glyph(char c);
