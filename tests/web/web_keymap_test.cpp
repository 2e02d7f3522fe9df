// The web page's map from the browser's key names to set-1 codes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "backends/web/keymap.h"
#include "ui/line_editor.h"

namespace {

struct CodeCase {
  const char* code;
  uint8_t make;
  bool grey;
};

// The keys the program acts on, the grey keys and their keypad twins, and
// names that are not keys of the map.
const CodeCase code_cases[] = {
    {"Escape", 0x01, false},
    {"KeyQ", 0x10, false},
    {"Enter", 0x1C, false},
    {"Space", 0x39, false},
    {"F1", 0x3B, false},
    {"F10", 0x44, false},
    {"Backspace", 0x0E, false},
    {"Minus", 0x0C, false},
    {"Equal", 0x0D, false},
    {"Semicolon", 0x27, false},
    {"Comma", 0x33, false},
    {"Period", 0x34, false},
    {"F11", 0x57, false},
    {"F12", 0x58, false},
    {"IntlBackslash", 0x56, false},
    {"ArrowUp", 0x48, true},
    {"ArrowDown", 0x50, true},
    {"ArrowLeft", 0x4B, true},
    {"ArrowRight", 0x4D, true},
    {"PageUp", 0x49, true},
    {"PageDown", 0x51, true},
    {"Delete", 0x53, true},
    {"Insert", 0x52, true},
    {"Home", 0x47, true},
    {"End", 0x4F, true},
    {"NumpadEnter", 0x1C, true},
    {"NumpadDivide", 0x35, true},
    {"ControlRight", 0x1D, true},
    {"AltRight", 0x38, true},
    {"Numpad8", 0x48, false},
    {"Numpad2", 0x50, false},
    {"Numpad4", 0x4B, false},
    {"Numpad6", 0x4D, false},
    {"Numpad9", 0x49, false},
    {"Numpad3", 0x51, false},
    {"NumpadDecimal", 0x53, false},
    {"ControlLeft", 0x1D, false},
    {"AltLeft", 0x38, false},
    {"ShiftRight", 0x36, false},
    {"", 0, false},
    {"keyq", 0, false},
    {"MetaLeft", 0, false},
    {"ContextMenu", 0, false},
    {"Fn", 0, false},
    {"KeyQQ", 0, false},
};

TEST(WebKeymap, NamedKeys) {
  for (const CodeCase& c : code_cases) {
    SetOneKey got = web_key_for_code(c.code);
    EXPECT_TRUE(got.make == c.make && got.grey == c.grey)
        << "\"" << c.code << "\": wanted 0x" << std::hex << int(c.make) << (c.grey ? " grey" : "") << ", got 0x"
        << int(got.make) << (got.grey ? " grey" : "");
  }
}

// Every letter and digit types its own label in the settings dialog's line
// editor, whatever layout the user's keyboard has.
TEST(WebKeymap, LettersAndDigitsTypeTheirLabels) {
  const std::string labels = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (char label : labels) {
    std::string code = (label >= 'A' ? "Key" : "Digit") + std::string(1, label);
    SetOneKey key = web_key_for_code(code.c_str());
    EXPECT_FALSE(key.grey) << code;
    EXPECT_EQ(scancode_to_char(key.make), label) << code << " gives make code 0x" << std::hex << int(key.make);
  }
}

TEST(WebKeymap, NoTwoNamesShareBytes) {
  std::set<std::pair<int, bool>> seen;
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::set<std::string> codes;
  for (char l : letters) codes.insert("Key" + std::string(1, l));
  for (int d = 0; d <= 9; ++d) {
    codes.insert("Digit" + std::to_string(d));
    codes.insert("Numpad" + std::to_string(d));
  }
  for (int f = 1; f <= 12; ++f) codes.insert("F" + std::to_string(f));
  for (const CodeCase& c : code_cases) {
    if (c.make != 0) codes.insert(c.code);
  }
  for (const std::string& code : codes) {
    SetOneKey key = web_key_for_code(code.c_str());
    ASSERT_NE(key.make, 0) << code;
    EXPECT_LT(key.make, 0x80) << code << " must be a make code";
    EXPECT_TRUE(seen.insert({key.make, key.grey}).second)
        << code << " gives the same bytes as another key: 0x" << std::hex << int(key.make);
  }
}

struct BrowserCase {
  const char* code;
  bool ctrl_or_meta;
  bool browser_keeps;
};

// The program's keys stay with the program (no scrolling on Space, no help on
// F1, no going back on Backspace); reload, full screen, developer tools and
// shortcuts stay with the browser, and so does Tab, which moves the focus on.
const BrowserCase browser_cases[] = {
    {"Space", false, false},    {"F1", false, false},     {"Backspace", false, false}, {"ArrowDown", false, false},
    {"PageDown", false, false}, {"Escape", false, false}, {"F10", false, false},       {"KeyQ", false, false},
    {"Tab", false, true},       {"F5", false, true},      {"F11", false, true},        {"F12", false, true},
    {"KeyR", true, true},       {"Space", true, true},
};

TEST(WebKeymap, WhichKeysTheBrowserKeeps) {
  for (const BrowserCase& c : browser_cases) {
    EXPECT_EQ(browser_keeps_key(c.code, c.ctrl_or_meta), c.browser_keeps)
        << c.code << (c.ctrl_or_meta ? " with Ctrl" : "");
  }
}

}  // namespace
