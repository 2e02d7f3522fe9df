// Panels, the help panel, the status line and the title card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "astro/calendar.h"
#include "display/planes.h"
#include "state/sky_state.h"
#include "support/headless_run.h"
#include "support/screen_frames.h"
#include "ui/date_names.h"
#include "ui/help_panel.h"
#include "ui/panel.h"
#include "ui/status_line.h"
#include "ui/title_card.h"

namespace {

// The palette slots expected in one brightness mode: fill, light and dark for a panel and its two
// kinds of edge, text for the help panel's writing, status for the status line.
struct BrightCase {
  const char* name;
  uint8_t bright_mode;
  int fill, light, dark, text, status;
};

// The colours of both brightness modes.
const BrightCase bright_cases[] = {
    {"bright", 0xFF, 4, 5, 3, 9, 8},
    {"plain", 0x00, 3, 4, 2, 8, 6},
};

// Starts each test in graphics mode with brightness on, and puts brightness back afterwards
// because the whole program shares it. The title card tests build on this fixture.
class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enter_graphics_mode();
    bright_mode = 0xFF;
  }
  void TearDown() override { bright_mode = 0xFF; }
};

TEST_F(PanelsTest, PanelHasFillAndBevelledEdgesAndLeavesDottedLines) {
  // Width and height are distances to the far edges, not pixel counts: the right edge is at 100 +
  // 40 = 140 and the bottom edge at 50 + 30 = 80, both part of the panel.
  draw_panel(100, 50, 40, 30, 4, 5, 3);
  struct Probe {
    const char* where;
    int x, y, slot;
  };
  // The top right and bottom left corners, where a light edge meets a dark one, belong to the dark
  // edge. The outside probes lie one pixel beyond each side and must still be blank.
  const Probe probes[] = {
      {"top left corner", 100, 50, 5},
      {"top edge", 120, 50, 5},
      {"left edge", 100, 65, 5},
      {"top right corner", 140, 50, 3},
      {"right edge", 140, 65, 3},
      {"bottom edge", 120, 80, 3},
      {"bottom left corner", 100, 80, 3},
      {"bottom right corner", 140, 80, 3},
      {"inside", 101, 51, 4},
      {"inside far corner", 139, 79, 4},
      {"outside left", 99, 65, 0},
      {"outside right", 141, 65, 0},
      {"outside above", 120, 49, 0},
      {"outside below", 120, 81, 0},
  };
  for (const Probe& p : probes) EXPECT_EQ(screen_pixel(p.x, p.y), p.slot) << p.where;
  // Edges are drawn solid: a whole run of the top edge is lit.
  for (int x = 100; x < 140; ++x) ASSERT_EQ(screen_pixel(x, 50), 5) << "top edge at x " << x;
  // The panel leaves its dark colour and the dotted line style in force, and whatever is drawn
  // next inherits them.
  EXPECT_EQ(getcolor(), 3);
  EXPECT_TRUE(line_style_is_dotted());
}

TEST_F(PanelsTest, ValueStandsSixPixelsPerLabelCharacterRight) {
  setcolor(7);
  // The label's trailing spaces count towards its width: 8 characters of 6 pixels are 48, so the
  // value starts at x 148.
  draw_label_value(100, 200, "LABEL   ", "valore");
  Frame got = capture_frame();
  cleardevice();
  setcolor(7);
  outtextxy(100, 200, "LABEL   ");
  outtextxy(148, 200, "valore");
  EXPECT_EQ(frame_difference(got, capture_frame()), "");
}

// The help panel as drawn, against the panel and each text drawn by hand at
// its place; the credits row is ours and only has to stay in its own row.
TEST_F(PanelsTest, HelpPanelTextsAndColoursInBothModes) {
  // One line of the help text. Each label is padded to 9 characters, which puts the values at 230
  // + 9 * 6 = 284.
  struct Row {
    int y;
    const char* label;
    const char* value;
  };
  const Row rows[] = {
      {160, "FRECCE   ", "...   Muove punto di vista"},  {180, "PG.SU    ", "...   Tempo scorre avanti"},
      {200, "PG.GIU'  ", "...   Tempo scorre indietro"}, {220, "SPAZIO   ", "...   Cambia impostazioni"},
      {240, "ENTER    ", "...   Costellazioni  si/no"},  {260, "CANC     ", "...   Luminosita'  si/no"},
      {280, "Q        ", "...   Uscita dal programma"},
  };
  for (const BrightCase& c : bright_cases) {
    SCOPED_TRACE(c.name);
    enter_graphics_mode();
    bright_mode = c.bright_mode;
    // The key is scripted beforehand because show_help does not return until one closes it.
    ASSERT_TRUE(play_keys("wait 100\ntap Z\n"));
    show_help();
    EXPECT_EQ(last_scancode, 0) << "the closing key is consumed";
    Frame got = capture_frame();

    cleardevice();
    draw_panel(220, 115, 220, 225, c.fill, c.light, c.dark);
    setcolor(c.text);
    outtextxy(240, 130, "      *   A I U T O   *");
    for (const Row& r : rows) {
      outtextxy(230, r.y, r.label);
      outtextxy(284, r.y, r.value);
    }
    Frame want = capture_frame();

    int credits_pixels = 0;
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        const int i = y * screen_width + x;
        if (got[i] == want[i]) continue;
        // A difference is accepted only in the credits row and only in the text colour. The first
        // one elsewhere ends the test, so a wrong panel does not report thousands of pixels.
        ASSERT_TRUE(y >= 310 && y <= 323 && x >= 260 && x < 440 && got[i] == c.text)
            << "stray pixel at (" << x << "," << y << ") slot " << int(got[i]);
        ++credits_pixels;
      }
    }
    EXPECT_GT(credits_pixels, 0) << "no credits line";
  }
}

TEST_F(PanelsTest, HelpClosesOnAnyKeyAndConsumesIt) {
  // A sample of different kinds: an ordinary key, a function key, a keypad key and one given by
  // its bare scan code. Each is held for 200 ms, so its press and its release come apart.
  for (const char* key : {"Esc", "F1", "KPPgUp", "0x46"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(play_keys(std::string("wait 50\ndown ") + key + "\nwait 200\nup " + key + "\n"));
    show_help();
    EXPECT_EQ(last_scancode, 0);
  }
}

struct StatusCase {
  const char* name;
  CalendarRecord ut, local;
  const char* left;
  const char* right;
};

// The last number of each record is the weekday, counted from 0 for Dom, so 3 gives Mer and 4
// gives Gio. Hours and minutes are padded to two digits but the day is not: 9:05 on the 5th reads
// "Gen 5 Dom 09:05". The last case pairs June with November, so each half of the line has to come
// from its own record.
const StatusCase status_cases[] = {
    {"winter evening",
     {1997, 12, 21, 21, 0, 0},
     {1997, 12, 21, 22, 0, 0},
     "T.L.  1997 Dic 21 Dom 22:00",
     "T.U.  1997 Dic 21 Dom 21:00"},
    {"single digits",
     {2003, 1, 5, 0, 5, 0},
     {2003, 1, 5, 9, 5, 0},
     "T.L.  2003 Gen 5 Dom 09:05",
     "T.U.  2003 Gen 5 Dom 00:05"},
    {"dates either side of midnight",
     {1900, 2, 28, 23, 59, 3},
     {1900, 3, 1, 0, 59, 4},
     "T.L.  1900 Mar 1 Gio 00:59",
     "T.U.  1900 Feb 28 Mer 23:59"},
    {"every month and weekday name",
     {2100, 11, 30, 12, 30, 2},
     {2100, 6, 1, 12, 30, 5},
     "T.L.  2100 Giu 1 Ven 12:30",
     "T.U.  2100 Nov 30 Mar 12:30"},
};

TEST_F(PanelsTest, StatusLineTextsPlacesAndColours) {
  for (const BrightCase& b : bright_cases) {
    for (const StatusCase& c : status_cases) {
      SCOPED_TRACE(std::string(b.name) + ", " + c.name);
      cleardevice();
      bright_mode = b.bright_mode;
      // draw_status_line takes no arguments: it reads these two shared records and the brightness,
      // so all three must be set before the call.
      UtDate = c.ut;
      LocalDate = c.local;
      draw_status_line();
      Frame got = capture_frame();
      cleardevice();
      setcolor(b.status);
      outtextxy(5, 5, c.left);
      outtextxy(480, 5, c.right);
      EXPECT_EQ(frame_difference(got, capture_frame()), "");
    }
  }
}

TEST(NameTables, AllMonthAndWeekdayNames) {
  const char* months = "ZerGenFebMarAprMagGiuLugAgoSetOttNovDic";
  const char* days = "DomLunMarMerGioVenSab";
  for (int m = 0; m <= 12; ++m) EXPECT_EQ(std::string(month_names[m]), std::string(months + 3 * m, 3));
  for (int d = 0; d <= 6; ++d) EXPECT_EQ(std::string(weekday_names[d]), std::string(days + 3 * d, 3));
  EXPECT_EQ(std::string(month_name(13)), "???");
  EXPECT_EQ(std::string(weekday_name(-1)), "???");
}

// The title card reads "cpgfx.dat" from the current folder.
class TitleCardTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    // The old folder is noted before the change, as TearDown needs it to get back.
    ASSERT_NE(getcwd(saved_dir_, sizeof saved_dir_), nullptr);
    ASSERT_EQ(chdir(scratch_.path().c_str()), 0);
  }
  // This has to come before the fixture's members are destroyed, since the scratch folder is then
  // deleted and must not be the current one.
  void TearDown() override {
    ASSERT_EQ(chdir(saved_dir_), 0);
    PanelsTest::TearDown();
  }
  // A file whose bitmap row r has its pixel c set when (r + c) % 3 == 0.
  std::string title_file(size_t length) {
    // The filler is not zero, so a bitmap read from the wrong place would show wrong pixels. The
    // 50 extra bytes make the file longer than the image.
    std::string bytes(title_image_bytes + 50, '\x77');
    for (int r = 0; r < title_bitmap_rows; ++r) {
      for (int c = 0; c < title_bitmap_width_bytes * 8; ++c) {
        char& byte = bytes[title_bitmap_offset + r * title_bitmap_width_bytes + c / 8];
        if (c % 8 == 0) byte = 0;
        // The leftmost pixel is the highest bit. In row 0 the first byte has columns 0, 3 and 6
        // set: 0x80, 0x10 and 0x02, together 0x92.
        if ((r + c) % 3 == 0) byte = static_cast<char>(byte | (0x80 >> (c % 8)));
      }
    }
    return bytes.substr(0, length);
  }
  // The card: panel fill 4, edges 5 and 3, and rows_drawn rows of the bitmap in slot 9.
  void expect_card(int rows_drawn) {
    EXPECT_EQ(screen_pixel(220, 156), 5);
    EXPECT_EQ(screen_pixel(220, 200), 5);
    EXPECT_EQ(screen_pixel(410, 270), 3);
    EXPECT_EQ(screen_pixel(300, 270), 3);
    EXPECT_EQ(screen_pixel(222, 158), 4);
    EXPECT_EQ(screen_pixel(408, 268), 4);
    for (int r = 0; r < title_bitmap_rows; ++r) {
      for (int c = 0; c < title_bitmap_width_bytes * 8; ++c) {
        // Rows past rows_drawn are checked too: they must show the panel's fill, not be left out
        // of the comparison.
        const int want = r < rows_drawn && (r + c) % 3 == 0 ? 9 : 4;
        ASSERT_EQ(screen_pixel(224 + c, 160 + r), want) << "bitmap row " << r << " column " << c;
      }
    }
  }
  ScratchDir scratch_;
  char saved_dir_[4096];
};

TEST_F(TitleCardTest, WholeFileDrawsTheBitmapInsideThePanel) {
  scratch_.write("cpgfx.dat", title_file(title_image_bytes + 50));
  bright_mode = 0;  // the card keeps its colours in both modes
  show_title_card();
  // The count stops at the image's size although the file goes on for 50 bytes.
  EXPECT_EQ(title_image_loaded, title_image_bytes);
  expect_card(title_bitmap_rows);
}

TEST_F(TitleCardTest, MissingFileStillDrawsThePanel) {
  // With every bit set beforehand, drawing the image without a file would light pixels that
  // expect_card wants to be plain fill.
  std::memset(title_image, 0xFF, sizeof title_image);
  show_title_card();
  EXPECT_EQ(title_image_loaded, 0);
  expect_card(0);
}

TEST_F(TitleCardTest, ShortFileDrawsOnlyTheRowsItHolds) {
  std::memset(title_image, 0xFF, sizeof title_image);
  // The file ends 7 bytes into the eleventh row. A row that is only partly there must not be
  // drawn, so ten are expected.
  scratch_.write("cpgfx.dat", title_file(title_bitmap_offset + 10 * title_bitmap_width_bytes + 7));
  show_title_card();
  expect_card(10);
}

}  // namespace
