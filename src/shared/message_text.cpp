#include "shared/message_text.h"

#include <cstdint>
#include <cstdio>

namespace {

// The bytes of the UTF-8 sequence at text[i] that is no control; 0 for a
// control byte, a C1 control or a byte that starts no well-formed sequence
// (a stray or overlong one, a surrogate, or one past U+10FFFF).
size_t printable_sequence(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b = byte(i);
  if (b < 0x80) return b >= 0x20 && b != 0x7F ? 1 : 0;
  size_t length = 0;
  // The second byte's range is narrower after E0, ED, F0 and F4.
  uint8_t low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    // U+0080..U+009F are the C1 controls, which some terminals obey.
    if (b == 0xC2) low = 0xA0;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  }
  if (length == 0 || i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::string printable_excerpt(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    if (shown.size() >= longest_quote) return shown + "...";
    if (text[i] == '\\') {
      shown += "\\\\";
      ++i;
      continue;
    }
    if (const size_t length = printable_sequence(text, i)) {
      shown.append(text, i, length);
      i += length;
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(static_cast<uint8_t>(text[i])));
    shown += hex;
    ++i;
  }
  return shown;
}
