#include "state/message_text.h"

#include <cstdint>
#include <cstdio>

namespace {

// The bytes of the UTF-8 sequence at text[i] that is no control; 0 for a
// control byte, a C1 control or a byte that starts no whole sequence.
size_t printable_sequence(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b = byte(i);
  if (b < 0x80) return b >= 0x20 && b != 0x7F ? 1 : 0;
  const size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // The second byte's range of a well-formed sequence: no overlong form, no
  // surrogate, nothing past U+10FFFF, and not U+0080..U+009F, the C1 controls
  // that some terminals obey.
  const uint8_t second = byte(i + 1);
  const uint8_t lowest = b == 0xC2 ? 0xA0 : b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
  const uint8_t highest = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
  return second >= lowest && second <= highest ? length : 0;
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
