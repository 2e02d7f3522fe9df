#include "shared/message_text.h"

#include <cstdint>
#include <cstdio>

namespace {

// The bytes of the UTF-8 sequence at text[i] that is no control; 0 for a
// control byte, a C1 control or a byte that starts no whole sequence.
size_t printable_sequence(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b = byte(i);
  if (b < 0x80) return b >= 0x20 && b != 0x7F ? 1 : 0;
  const size_t length = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || b < 0xC2 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // U+0080..U+009F are the C1 controls, which some terminals obey.
  if (b == 0xC2 && byte(i + 1) < 0xA0) return 0;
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
