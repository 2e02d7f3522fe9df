// The help panel and the settings dialog in whole sessions of vorq-headless.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"
#include "support/key_scripts.h"

namespace {

// Taking unsigned char lets values above 0x7F, such as 0xC5, stand in the braces without a cast.
std::string bytes_of(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

// The script taps Q twice: the first must do no more than close the panel, the second ends the
// program. State reports taken before and after the panel have to agree.
TEST(HelpSession, EveryHelpKeyOpensThePanelAndItsClosingKeyIsConsumed) {
  for (const char* key : {"Esc", "F1", "F10"}) {
    ScratchDir dir;
    dir.add_data_files();
    HeadlessRun run = run_headless(dir, past_title_card + "state before.txt\ntap " + key +
                                            "\nwait 200\nframe help.frame\ntap Q\nwait 300\nstate after.txt\ntap Q\n");
    ASSERT_EQ(run.status, 0) << key << ": " << run.err;
    ASSERT_TRUE(dir.exists("after.txt")) << key << ": the Q that closed the panel was executed";
    const std::string frame = dir.read("help.frame");
    // Pixel (x, y) is byte y * 640 + x. The 48 bytes after the pixels are not looked at here.
    ASSERT_EQ(frame.size(), 640u * 480u + 48u);
    // Bright mode at start-up: the panel's fill is slot 4 and its top edge slot 5.
    EXPECT_EQ(static_cast<int>(frame[120 * 640 + 225]), 4) << key;
    EXPECT_EQ(static_cast<int>(frame[115 * 640 + 300]), 5) << key;
    const std::string before = dir.read("before.txt"), after = dir.read("after.txt");
    for (const char* name : {"julian_day", "view_azimuth", "latitude", "last_scancode"}) {
      EXPECT_EQ(state_value(after, name), state_value(before, name)) << key << " " << name;
    }
  }
}

// Space opens the dialog and Enter edits row 0, where the new date replaces the old one. A single
// Up from row 0 then has to land on the choice that confirms.
TEST(DialogSession, NewLocalDateOnRowZeroMovesTheSkyOnOk) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, past_title_card +
                                          "state before.txt\nvisible before.vis\ntap Space\nwait 100\n"
                                          "tap Enter\n" +
                                          erase_line() +
                                          "type 1997 6 21 23 0\ntap Enter\ntap Up\ntap Enter\nwait 500\n"
                                          "state after.txt\nvisible after.vis\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(dir.exists("after.txt")) << run.out;
  const std::string before = dir.read("before.txt"), after = dir.read("after.txt");
  EXPECT_EQ(state_value(before, "local"), "1997 1 5 22 0 0");
  // 23:00 local time in zone +1 is 22:00 UT. Midnight UT of 21 June is 2450620.5, and 22/24 of a
  // day more gives 2450621.416667.
  EXPECT_EQ(state_value(after, "julian_day"), "2450621.416667");
  // The last number is the weekday with Sunday as 0: 5 January 1997 was a Sunday, 21 June a
  // Saturday (6).
  EXPECT_EQ(state_value(after, "local"), "1997 6 21 23 0 6");
  EXPECT_EQ(state_value(after, "ut"), "1997 6 21 22 0 6");
  EXPECT_NE(state_value(after, "local_sidereal_time"), state_value(before, "local_sidereal_time"));
  // Zero means that no key of the dialog is left over for the main loop.
  EXPECT_EQ(state_value(after, "last_scancode"), "0");
  EXPECT_GT(std::stoi(state_value(after, "vis_count")), 0);
  EXPECT_NE(dir.read("after.vis"), dir.read("before.vis"));
}

TEST(DialogSession, ConfirmedPlaceIsStoredAndCarriedIntoTheNextRun) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, past_title_card + "tap Space\nwait 100\n" + taps("Down", 4) + "tap Enter\n" +
                                          erase_line() + "type -33 52 151 13\ntap Enter\n" + taps("Down", 4) +
                                          "tap Enter\nwait 300\nstate first.txt\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(dir.exists("first.txt")) << run.out;
  const std::string first = dir.read("first.txt");
  // Places are kept in hundredths of a degree, rounded, and the sign covers the minutes too: -33
  // 52 is -33.867, so -3387, and 151 13 is 151.217, so 15122. In the file these are the 16-bit
  // values 0xF2C5 and 0x3B12, low byte first.
  EXPECT_EQ(state_value(first, "latitude"), "-3387");
  EXPECT_EQ(state_value(first, "longitude"), "15122");
  EXPECT_EQ(state_value(first, "dec_min"), "-9000");
  // This is -3387 + 9000 - 400, so it follows the latitude.
  EXPECT_EQ(state_value(first, "dec_max"), "5213");
  // longitude, latitude, view step, time step, time zone; little-endian.
  EXPECT_EQ(dir.read("vorq.ini"), bytes_of({0x12, 0x3B, 0xC5, 0xF2, 0xC8, 0x00, 0x05, 0x00, 0x01, 0x00}));

  // Nothing is typed in this run beyond the start-up keys, so the place can come only from what
  // the first run left in the same folder.
  run = run_headless(dir, past_title_card + "state second.txt\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string second = dir.read("second.txt");
  EXPECT_EQ(state_value(second, "latitude"), "-3387");
  EXPECT_EQ(state_value(second, "longitude"), "15122");
  EXPECT_EQ(state_value(second, "dec_max"), "5213");
}

// The keys are those of the storing test up to the accepted row, then Esc in place of the
// confirming choice. Accepting a row alone must not change the place.
TEST(DialogSession, CancelledPlaceIsNotStored) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run =
      run_headless(dir, past_title_card + "tap Space\nwait 100\n" + taps("Down", 4) + "tap Enter\n" + erase_line() +
                            "type -33 52 151 13\ntap Enter\ntap Esc\nwait 300\n"
                            "state s.txt\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(dir.exists("s.txt")) << run.out;
  EXPECT_EQ(state_value(dir.read("s.txt"), "latitude"), "4450");
  // The starting place has to be in the file: 0xFB3C is -1220 and 0x1162 is 4450.
  EXPECT_EQ(dir.read("vorq.ini"), bytes_of({0x3C, 0xFB, 0x62, 0x11, 0xC8, 0x00, 0x05, 0x00, 0x01, 0x00}));
}

// While a row is edited, nothing of its old value shows left of the edit
// field: between the value's start (x = 313) and the field's bar (x = 333)
// only the three dots of "...  " remain, on their baseline row.
TEST(DialogSession, EditedRowShowsOnlyTheDotsLeftOfTheField) {
  for (int row = 0; row <= 6; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    ScratchDir dir;
    dir.add_data_files();
    // The first Esc gives up the edit and the second closes the dialog, so that the Q reaches the
    // main loop and ends the run.
    HeadlessRun run =
        run_headless(dir, past_title_card + "tap Space\nwait 100\n" + taps("Down", row) + "tap Enter\n" + erase_line() +
                              "type 5\nwait 100\nframe edit.frame\ntap Esc\ntap Esc\n"
                              "wait 100\ntap Q\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string frame = dir.read("edit.frame");
    ASSERT_EQ(frame.size(), 640u * 480u + 48u);
    // Rows stand 20 pixels apart, from y = 130 for row 0 to y = 250 for row 6.
    const int top = 130 + 20 * row;
    // The dots lie six pixel rows lower, so this corner serves as the background colour.
    const char background = frame[top * 640 + 313];
    ASSERT_NE(frame[top * 640 + 334], background) << "the edit field's bar is not drawn";
    // Both areas are built as text pictures, one line per pixel row, so a failure shows where
    // stray pixels lie.
    std::string wanted, got;
    for (int y = top; y < top + 9; ++y) {
      for (int x = 313; x < 333; ++x) {
        // The lit offsets from x = 313 are 0, 1, 3, 4, 6 and 7; the bound of 8 keeps out a fourth
        // dot.
        const bool dot = y == top + 6 && x < 313 + 8 && (x - 313) % 3 != 2;  // three 2-pixel dots, 1 apart
        wanted += dot ? '#' : '.';
        got += frame[y * 640 + x] != background ? '#' : '.';
      }
      wanted += '\n';
      got += '\n';
    }
    EXPECT_EQ(got, wanted);
  }
}

}  // namespace
