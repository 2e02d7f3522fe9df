#include "backends/web/keymap.h"

#include <cstring>

#include "platform/key_positions.h"

namespace {

// Keys the program does not use and the browser gives a meaning the user
// expects to keep: Tab moves the focus on, out of the canvas.
constexpr const char* browser_codes[] = {"Tab", "F5", "F11", "F12"};

}  // namespace

SetOneKey web_key_for_code(const char* code) { return key_at_code(code); }

bool browser_keeps_key(const char* code, bool ctrl_or_meta_held) {
  if (ctrl_or_meta_held) return true;
  for (const char* b : browser_codes) {
    if (std::strcmp(b, code) == 0) return true;
  }
  return false;
}
