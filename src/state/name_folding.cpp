#include "state/name_folding.h"

#include <algorithm>
#include <cstdint>

#include "name_folds.h"

namespace {

// The plain letter of each code point U+00C0..U+017F; '*' marks those of two
// letters or none, spelled out in two_letter_fold.
constexpr const char latin_fold[] =
    "aaaaaa*ceeeeiiiidnooooo*ouuuuy**"   // U+00C0
    "aaaaaa*ceeeeiiiidnooooo*ouuuuy*y"   // U+00E0
    "aaaaaaccccccccddddeeeeeeeeeegggg"   // U+0100
    "gggghhhhiiiiiiiiii**jjkkklllllll"   // U+0120
    "lllnnnnnnnnnoooooo**rrrrrrssssss"   // U+0140
    "ssttttttuuuuuuuuuuuuwwyyyzzzzzzs";  // U+0160
constexpr uint32_t first_folded = 0xC0;
constexpr uint32_t last_folded = 0x17F;
constexpr uint32_t stray_byte = 0x110000;

const char* two_letter_fold(uint32_t c) {
  switch (c) {
    case 0xC6:
    case 0xE6: return "ae";
    case 0xDE:
    case 0xFE: return "th";
    case 0xDF: return "ss";
    case 0x132:
    case 0x133: return "ij";
    case 0x152:
    case 0x153: return "oe";
    default: return "";  // the multiplication and division signs
  }
}

// Decodes one UTF-8 sequence at text[*i] and moves past it; a byte that
// starts no valid sequence gives stray_byte.
uint32_t next_code_point(const std::string& text, size_t* i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b = byte(*i);
  int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (*i + length > text.size()) length = 1;
  for (int k = 1; k < length; ++k) {
    if ((byte(*i + k) & 0xC0) != 0x80) length = 1;
  }
  // A stray byte is kept as itself: a value past every code point marks it.
  if (length == 1 && b >= 0x80) {
    *i += 1;
    return stray_byte;
  }
  uint32_t c = length == 1 ? b : b & (0x7F >> length);
  for (int k = 1; k < length; ++k) c = (c << 6) | (byte(*i + k) & 0x3F);
  *i += length;
  return c;
}

bool is_blank(uint32_t c) { return c == ' ' || c == '\t' || c == '-' || c == 0xA0; }
// Apostrophes of every kind and the dots of abbreviations ("St. John's").
bool is_dropped(uint32_t c) { return c == '\'' || c == '.' || c == 0x2018 || c == 0x2019 || c == 0x2BC || c == 0x2BB; }

void append_utf8(uint32_t c, std::string* out) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
    return;
  }
  const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  const uint8_t lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  *out += static_cast<char>(lead[length] | (c >> (6 * (length - 1))));
  for (int k = length - 2; k >= 0; --k) *out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
}

// The fold of Unicode's tables, or nullptr where a code point folds to itself.
const NameFold* unicode_fold(uint32_t c) {
  const NameFold* end = name_folds + name_fold_count;
  const NameFold* f =
      std::lower_bound(name_folds, end, c, [](const NameFold& a, uint32_t b) { return a.code_point < b; });
  return f != end && f->code_point == c ? f : nullptr;
}

// One code point past the blanks and apostrophes: the letters of Latin
// scripts by the table above, which also spells out those NFD keeps whole
// (ø, ł, đ, æ, ß), every other one by Unicode's fold.
void append_folded(uint32_t c, std::string* out) {
  if (c < 0x80) {
    *out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  } else if (c >= first_folded && c <= last_folded) {
    const char plain = latin_fold[c - first_folded];
    *out += plain == '*' ? two_letter_fold(c) : std::string(1, plain);
  } else if (const NameFold* f = unicode_fold(c)) {
    // A fold lands on a letter of the table above at most (U+1E9E on ß).
    for (uint32_t part : f->folded)
      if (part != 0) append_folded(part, out);
  } else {
    append_utf8(c, out);
  }
}

}  // namespace

std::string fold_name(const std::string& name) {
  std::string folded;
  bool space_pending = false;
  for (size_t i = 0; i < name.size();) {
    const size_t start = i;
    const uint32_t c = next_code_point(name, &i);
    if (is_blank(c)) {
      space_pending = !folded.empty();
      continue;
    }
    if (is_dropped(c)) continue;
    if (c == stray_byte) {
      if (space_pending) folded += ' ';
      space_pending = false;
      folded.append(name, start, i - start);
      continue;
    }
    std::string letters;
    append_folded(c, &letters);
    // A mark or a format character folds to nothing and leaves a pending blank pending.
    if (letters.empty()) continue;
    if (space_pending) folded += ' ';
    space_pending = false;
    folded += letters;
  }
  return folded;
}
