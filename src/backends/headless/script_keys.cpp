// The names a headless script gives its keys, and the keys they stand for.
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/key_positions.h"

namespace {

// The script's names of the keys that are not letters, digits or function
// keys, and the places they sit (KeyboardEvent.code names).
struct ScriptKeyName {
  const char* name;
  const char* code;
};
constexpr ScriptKeyName script_key_names[] = {
    {"Esc", "Escape"},       {"Minus", "Minus"},    {"Equals", "Equal"},        {"Backspace", "Backspace"},
    {"Tab", "Tab"},          {"Enter", "Enter"},    {"LCtrl", "ControlLeft"},   {"Semicolon", "Semicolon"},
    {"LShift", "ShiftLeft"}, {"Comma", "Comma"},    {"Period", "Period"},       {"Slash", "Slash"},
    {"Space", "Space"},      {"Up", "ArrowUp"},     {"Down", "ArrowDown"},      {"Left", "ArrowLeft"},
    {"Right", "ArrowRight"}, {"PgUp", "PageUp"},    {"PgDn", "PageDown"},       {"Del", "Delete"},
    {"KPUp", "Numpad8"},     {"KPDown", "Numpad2"}, {"KPLeft", "Numpad4"},      {"KPRight", "Numpad6"},
    {"KPPgUp", "Numpad9"},   {"KPPgDn", "Numpad3"}, {"KPDel", "NumpadDecimal"}, {"KPEnter", "NumpadEnter"},
};

// The key names in the order they are listed to the user, with their keys
// from the table of key positions.
const std::vector<std::pair<std::string, SetOneKey>>& listed_keys() {
  static const std::vector<std::pair<std::string, SetOneKey>> keys = [] {
    std::vector<std::pair<std::string, SetOneKey>> k;
    auto add = [&k](const std::string& name, const std::string& code) {
      k.push_back({name, key_at_code(code.c_str())});
    };
    for (const ScriptKeyName& n : script_key_names) add(n.name, n.code);
    for (char letter : std::string("QWERTYUIOPASDFGHJKLZXCVBNM"))
      add(std::string(1, letter), "Key" + std::string(1, letter));
    for (char digit : std::string("1234567890")) add(std::string(1, digit), "Digit" + std::string(1, digit));
    for (int f = 1; f <= 10; ++f) add("F" + std::to_string(f), "F" + std::to_string(f));
    return k;
  }();
  return keys;
}

std::string lower_case(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Key names are matched without regard to case.
const std::map<std::string, SetOneKey>& key_names() {
  static const std::map<std::string, SetOneKey> names = [] {
    std::map<std::string, SetOneKey> m;
    for (const auto& [name, key] : listed_keys()) m[lower_case(name)] = key;
    return m;
  }();
  return names;
}

}  // namespace

std::string known_key_names() {
  std::string list;
  for (const auto& entry : listed_keys()) list += (list.empty() ? "" : " ") + entry.first;
  return list + ", or a make code 0x00 to 0x7F";
}

bool key_for_name(const std::string& name, SetOneKey* key) {
  auto it = key_names().find(lower_case(name));
  if (it != key_names().end()) {
    *key = it->second;
    return true;
  }
  if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    char* end = nullptr;
    long v = std::strtol(name.c_str() + 2, &end, 16);
    if (*end == '\0' && v >= 0 && v <= 0x7F) {
      *key = {static_cast<uint8_t>(v), false};
      return true;
    }
  }
  return false;
}

bool key_for_char(char c, SetOneKey* key) {
  *key = key_typing(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return key->make != 0;
}
