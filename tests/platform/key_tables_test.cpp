// The three backends' key tables: every key the program acts on, and the keys
// a user types into the dialog, reach the handler as the same set-1 bytes
// whether they come from the window, the browser or a script.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "backends/headless/headless.h"
#include "backends/sdl/keymap.h"
#include "backends/web/keymap.h"
#include "platform/key_positions.h"
#include "platform/keys.h"
#include "state/key_byte.h"

namespace {

struct KeyRow {
  const char* script_name;  // the headless twin's name
  const char* web_code;     // KeyboardEvent.code
  int sdl_scancode;         // SDL_Scancode, the key's USB usage number
  SetOneKey want;
};

constexpr KeyRow rows[] = {
    {"Esc", "Escape", 41, {key_esc, false}},
    {"Q", "KeyQ", 20, {key_q, false}},
    {"Enter", "Enter", 40, {key_enter, false}},
    {"Space", "Space", 44, {key_space, false}},
    {"Backspace", "Backspace", 42, {key_backspace, false}},
    {"F1", "F1", 58, {key_f1, false}},
    {"F10", "F10", 67, {key_f10, false}},
    {"Up", "ArrowUp", 82, {key_up, true}},
    {"Down", "ArrowDown", 81, {key_down, true}},
    {"Left", "ArrowLeft", 80, {key_left, true}},
    {"Right", "ArrowRight", 79, {key_right, true}},
    {"PgUp", "PageUp", 75, {key_page_up, true}},
    {"PgDn", "PageDown", 78, {key_page_down, true}},
    {"Del", "Delete", 76, {key_delete, true}},
    {"KPEnter", "NumpadEnter", 88, {key_enter, true}},
    {"KPUp", "Numpad8", 96, {key_up, false}},
    {"KPPgUp", "Numpad9", 97, {key_page_up, false}},
    {"KPDel", "NumpadDecimal", 99, {key_delete, false}},
    {"Minus", "Minus", 45, {0x0C, false}},
    {"1", "Digit1", 30, {0x02, false}},
    {"9", "Digit9", 38, {0x0A, false}},
    {"0", "Digit0", 39, {0x0B, false}},
    {"H", "KeyH", 11, {0x23, false}},
    {"Semicolon", "Semicolon", 51, {0x27, false}},
};

std::string describe(SetOneKey k) {
  char text[32];
  std::snprintf(text, sizeof text, "{0x%02X, %s}", k.make, k.grey ? "grey" : "plain");
  return text;
}

TEST(KeyTables, EveryBackendSendsTheSameBytes) {
  for (const KeyRow& r : rows) {
    SetOneKey script{0, false};
    EXPECT_TRUE(key_for_name(r.script_name, &script)) << r.script_name << ": not a script key";
    const SetOneKey got[] = {script, web_key_for_code(r.web_code), set_one_key(r.sdl_scancode)};
    const char* backend[] = {"script", "browser", "window"};
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(describe(got[b]), describe(r.want)) << r.script_name << " from the " << backend[b];
    }
  }
}

// The key beside the left Shift of ISO keyboards (< > on Italian ones) comes
// from the window as it does from the page.
TEST(KeyTables, WindowAndPageSendTheIsoKey) {
  const SetOneKey want{0x56, false};
  EXPECT_EQ(describe(set_one_key(100)), describe(want)) << "SDL_SCANCODE_NONUSBACKSLASH";
  EXPECT_EQ(describe(web_key_for_code("IntlBackslash")), describe(want));
}

TEST(KeyTables, HostKeysTheKeyboardLacksSendNothing) {
  EXPECT_EQ(describe(set_one_key(0)), describe({0, false})) << "SDL_SCANCODE_UNKNOWN";
  EXPECT_EQ(describe(set_one_key(227)), describe({0, false})) << "the left system key";
  EXPECT_EQ(describe(web_key_for_code("MetaLeft")), describe({0, false}));
  SetOneKey none{0, false};
  EXPECT_FALSE(key_for_name("Meta", &none));
}

TEST(KeyTables, PressAndReleaseBytes) {
  struct BytesCase {
    const char* name;
    SetOneKey key;
    bool release;
    std::string want;  // the bytes, in hex
  };
  const BytesCase cases[] = {
      {"plain press", {key_q, false}, false, "10"},
      {"plain release", {key_q, false}, true, "90"},
      {"grey press", {key_page_up, true}, false, "E049"},
      {"grey release", {key_page_up, true}, true, "E0C9"},
  };
  for (const BytesCase& c : cases) {
    uint8_t bytes[2];
    int count = set_one_bytes(c.key, c.release, bytes);
    std::string got;
    char hex[3];
    for (int i = 0; i < count; ++i) {
      std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
      got += hex;
    }
    EXPECT_EQ(got, c.want) << c.name;
  }
}

// The line editor sees only the make code, so a grey key must type what its
// twin types; and each character a dialog row or a script types has a key
// that types it back.
TEST(KeyTables, TypedCharactersFollowTheMakeCode) {
  for (const KeyPosition& p : key_positions) {
    EXPECT_EQ(p.types, character_of_make_code(p.key.make)) << p.code << " types what its make code types";
  }
  const struct {
    char c;
    const char* code;  // the key that types it
  } cases[] = {{' ', "Space"},  {'-', "Minus"},  {'+', "Equal"},  {':', "Semicolon"}, {',', "Comma"},
               {'.', "Period"}, {'0', "Digit0"}, {'7', "Digit7"}, {'Q', "KeyQ"},      {'M', "KeyM"},
               {'/', nullptr},  {'q', nullptr},  {'\0', nullptr}};
  for (const auto& c : cases) {
    const SetOneKey want = c.code ? key_at_code(c.code) : SetOneKey{0, false};
    const SetOneKey got = key_typing(c.c);
    EXPECT_TRUE(got.make == want.make && got.grey == want.grey)
        << "'" << c.c << "': wanted " << describe(want) << ", got " << describe(got);
  }
}

}  // namespace
