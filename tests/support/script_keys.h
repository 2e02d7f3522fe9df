// Pieces of headless scripts that drive the settings dialog with its keys.
#pragma once
#include <string>

// The script line line, n times over.
inline std::string repeat(const std::string& line, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += line + "\n";
  return keys;
}

// Enter on the chosen row, the line emptied, value typed and accepted.
inline std::string edit(const std::string& value) {
  return "tap Enter\n" + repeat("tap Backspace", 29) + "type " + value + "\ntap Enter\n";
}
