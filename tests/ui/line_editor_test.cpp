// The line editor: scan codes to characters, and key sequences to lines.
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "state/sky_state.h"
#include "support/screen_frames.h"

namespace {

// The character each make code types, written out key by key from the
// keyboard's layout rather than from the editor's table.
char wanted_char(int scan) {
  // The digit keys have consecutive codes from 2 for '1' to 10 for '9'; '0' comes after '9' on the
  // keyboard, so it has code 11 and a case of its own below.
  if (scan >= 2 && scan <= 10) return static_cast<char>('1' + scan - 2);
  if (scan >= 16 && scan <= 25) return "QWERTYUIOP"[scan - 16];
  if (scan >= 30 && scan <= 38) return "ASDFGHJKL"[scan - 30];
  if (scan >= 44 && scan <= 50) return "ZXCVBNM"[scan - 44];
  switch (scan) {
    case 11: return '0';
    case 12: return '-';
    case 13: return '+';
    case 15: return ' ';  // Tab
    case 26: return ' ';  // left bracket
    case 27: return '+';  // right bracket
    case 29: return ' ';  // left Ctrl
    case 39: return ':';
    case 40:
    case 41:
    case 42:
    case 43: return ' ';  // apostrophe, back quote, left Shift, backslash
    case 51: return ',';
    case 52: return '.';
    case 53: return '-';
    case 57: return ' ';
    // Keys that edit or close the line, such as Esc (1), Backspace (14) and Enter (28), land here
    // too: 0 means that the key types no character.
    default: return 0;
  }
}

// Codes stop at 127 because a set top bit marks the release of a key, not a press.
TEST(ScancodeToChar, EveryMakeCode) {
  for (int scan = 0; scan < 128; ++scan) {
    EXPECT_EQ(scancode_to_char(static_cast<uint8_t>(scan)), wanted_char(scan)) << "scan code " << scan;
  }
}

// One editing session: the text the buffer holds at the start, the limit passed to the editor, the
// key script, and the text the buffer must hold afterwards.
struct EditCase {
  const char* name;
  const char* given;
  int16_t max_len;
  const char* keys;
  const char* result;
  const char* shown;  // what the field shows at the end, when it is not the result
};

// Every script ends with Enter or Esc, since the process ends when a script runs out inside the
// editor. In the shortened full line, X is refused at 20 characters, Backspace leaves 19, Y fits
// and Z is refused. In the line of 25, one Backspace leaves 24, still over the limit of 20, so the
// 8 is refused. The editor itself holds 29 characters: Enter hands back a longer text cut to 29,
// while Esc leaves the caller's 40 untouched though the field shows only 29.
const EditCase edit_cases[] = {
    {"typing digits, letters and signs", "", 20, "type 12 AB-+:,.\ntap Enter\n", "12 AB-+:,.", nullptr},
    {"typing appends to the given text", "44 30", 20, "tap Space\ntype 7\ntap Enter\n", "44 30 7", nullptr},
    {"enter alone keeps the text", "1997 1 5 22 0", 20, "tap Enter\n", "1997 1 5 22 0", nullptr},
    {"backspace removes the last character", "1997", 20, "tap Backspace\ntype 8\ntap Enter\n", "1998", nullptr},
    {"backspace on an empty line", "", 20, "tap Backspace\ntap Backspace\ntype 5\ntap Enter\n", "5", nullptr},
    {"backspace empties the line", "12", 20, "tap Backspace\ntap Backspace\ntap Backspace\ntap Enter\n", "", nullptr},
    {"a full line takes no more", "12345678901234567890", 20, "type XY\ntap Enter\n", "12345678901234567890", nullptr},
    {"a full line shortened takes one again", "12345678901234567890", 20, "type X\ntap Backspace\ntype YZ\ntap Enter\n",
     "1234567890123456789Y", nullptr},
    {"a line longer than max_len can only shrink", "1234567890123456789012345", 20,
     "type 7\ntap Backspace\ntype 8\ntap Enter\n", "123456789012345678901234", nullptr},
    {"esc after typing gives the text back", "44 30 -12 12", 20, "tap Backspace\ntype 99\ntap Esc\n", "44 30 -12 12",
     nullptr},
    {"esc on a line too long for the editor", "1234567890123456789012345678901234567890", 40,
     "tap Backspace\ntap Esc\n", "1234567890123456789012345678901234567890", "12345678901234567890123456789"},
    {"enter on a line too long for the editor", "1234567890123456789012345678901234567890", 40, "type 5\ntap Enter\n",
     "12345678901234567890123456789", nullptr},
    {"max_len beyond the editor's room", "", 40, "type 1234567890123456789012345678901234\ntap Enter\n",
     "12345678901234567890123456789", nullptr},
    {"shift, ctrl and tab type a space", "", 20, "tap LShift\ntap LCtrl\ntap Tab\ntype A\ntap Enter\n", "   A",
     nullptr},
    {"keypad and function keys type nothing", "7", 20,
     "tap KPUp\ntap KPLeft\ntap KPDel\ntap 0x47\ntap 0x4F\ntap 0x52\ntap 0x37\ntap 0x4A\ntap 0x4E\n"
     "tap F1\ntap 0x36\ntap 0x38\ntap Enter\n",
     "7", nullptr},
    {"a held key types once", "", 20, "down A\nwait 500\nup A\ntap Enter\n", "A", nullptr},
    {"grey enter accepts", "", 20, "type 3\ntap KPEnter\n", "3", nullptr},
};

// Brightness is shared program state, so it is put back after each test as well as set before it.
class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enter_graphics_mode();
    bright_mode = 0xFF;
  }
  void TearDown() override { bright_mode = 0xFF; }
};

TEST_F(LineEditorTest, KeySequences) {
  for (const EditCase& c : edit_cases) {
    SCOPED_TRACE(c.name);
    for (uint8_t mode : {uint8_t{0xFF}, uint8_t{0x00}}) {
      cleardevice();
      bright_mode = mode;
      // Room for the longest given text, 40 characters and its terminator.
      char text[64];
      std::strcpy(text, c.given);
      // The script must be loaded before the editor is called, because edit_line returns only once
      // a key closes it.
      ASSERT_TRUE(play_keys(std::string("wait 30\n") + c.keys));
      edit_line(337, 150, 130, c.max_len, text);
      EXPECT_EQ(std::string(text), c.result);
      // The closing key must be used up, or the next loop that reads the keyboard would take it
      // for its own.
      EXPECT_EQ(last_scancode, 0);

      // The field shows what the call hands back, on its bar; a longer line
      // drawn earlier may stick out beyond the bar.
      Frame got = capture_frame();
      // The reference is drawn on the same screen, so the editor's picture had to be captured
      // before this wipes it.
      cleardevice();
      // The lowest bit of the mode picks the colours: 0xFF gives 1, so bar slot 3 and text slot 9;
      // 0x00 gives 0, so slots 2 and 8.
      const int b = mode & 1;
      setfillstyle(solid_fill, 2 + b);
      bar(333, 149, 467, 162);
      setcolor(8 + b);
      outtextxy(337, 150, c.shown ? c.shown : c.result);
      EXPECT_EQ(frame_difference(got, capture_frame(), 333, 149, 467, 162), "") << "bright_mode " << int(mode);
    }
  }
}

// The caller's buffer is written no further than the line it gets back.
TEST_F(LineEditorTest, WritesNoFurtherThanTheLine) {
  char text[40];
  // The marks show any write past the line: "12345" and its terminator take bytes 0 to 5, so bytes
  // 6 to 39 must still hold '#'.
  std::memset(text, '#', sizeof text);
  std::strcpy(text, "12");
  ASSERT_TRUE(play_keys("wait 30\ntype 345\ntap Enter\n"));
  edit_line(337, 150, 130, 5, text);
  EXPECT_STREQ(text, "12345");
  for (size_t i = 6; i < sizeof text; ++i) ASSERT_EQ(text[i], '#') << "byte " << i;
}

}  // namespace
