// Every screen text stays at least two pixels inside its frame for the
// widest values its field can take. A text's extent is found from two frames
// of vorq-headless, the same scene without and with the panel or the status
// line: only the pixels the drawing changed to the text's colour count, so
// stars never do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "ui/date_names.h"

namespace {

constexpr int screen_w = 640;
constexpr int screen_h = 480;

// Colours of the bright rendering, on at start-up.
constexpr int panel_text_colour = 9;
constexpr int status_colour = 8;

// The widest date any row or status line can show: a four-digit year and a
// two-digit day of the widest digits, the widest names, 23:59; time zone 0
// so that both times read alike, and a time step of 0 so that Page Up draws
// the status line over the very same sky. Then the help panel, and the dialog
// with its frame moved off the rows to "- OK -".
std::string widest_date_script() {
  return past_title_card + "tap Space\nwait 100\n" + taps("Down", 2) + edit_row("0") + taps("Down", 3) + edit_row("0") +
         taps("Up", 5) + edit_row("2099 11 22 23 59") +
         "tap Up\ntap Enter\nwait 300\nframe sky.frame\nstate state.txt\n" +
         "down PgUp\nwait 5\nup PgUp\nwait 300\nframe status.frame\n" +
         "tap Esc\nwait 200\nframe help.frame\ntap Space\nwait 300\nframe sky_again.frame\n" +
         "tap Space\nwait 100\ntap Up\nwait 100\nframe dialog.frame\ntap Esc\nwait 300\ntap Q\n";
}

// The other rows at their widest: time zone -12, a Julian Day of the widest
// digits, the place "LAT -89 59  LON -179 59", 32000 minutes, 30 degrees;
// then the rows of the Julian Day and of the place while they are edited.
std::string widest_rows_script() {
  return past_title_card + "tap Space\nwait 100\n" + taps("Down", 2) + edit_row("-12") + "tap Down\n" +
         edit_row("2487999.999999") + "tap Down\n" + edit_row("-89 59 -179 59") + "tap Down\n" + edit_row("32000") +
         "tap Down\n" + edit_row("30") + taps("Down", 2) + "tap Enter\nwait 300\nframe sky.frame\nstate state.txt\n" +
         "tap Space\nwait 100\ntap Up\nwait 100\nframe dialog.frame\n" + taps("Down", 4) +
         "tap Enter\nwait 100\nframe edit_julian_day.frame\ntap Esc\ntap Down\n"
         "tap Enter\nwait 100\nframe edit_place.frame\ntap Esc\ntap Esc\nwait 300\ntap Q\n";
}

// The INFO panel of the object whose line is the widest of all (the
// sweep of info_panel_test finds it): first the sky it is aimed at, then the
// same sky with the panel, opened again by the same search.
std::string info_panel_script() {
  const std::string search = "tap C\nwait 100\ntype M76\ntap Enter\nwait 500\n";
  return past_title_card + search + "tap Esc\nwait 300\nframe sky.frame\nstate state.txt\n" + search +
         "frame info.frame\ninfo info.txt\ntap Esc\nwait 300\ntap Q\n";
}

struct Extent {
  int left = screen_w, right = -1;
  bool found() const { return right >= 0; }
};

// The columns, inside the box (right and bottom excluded), where the second
// frame shows the colour and the first does not.
Extent drawn_extent(const std::string& without, const std::string& with, int colour, int box_left, int box_top,
                    int box_right, int box_bottom) {
  Extent e;
  for (int y = box_top; y < box_bottom; ++y)
    for (int x = box_left; x < box_right; ++x) {
      const size_t i = static_cast<size_t>(y * screen_w + x);
      if ((with[i] & 15) == colour && with[i] != without[i]) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
      }
    }
  return e;
}

// One text: the frames without and with it, where it is looked for (the rows
// from its top down through its descenders: text_rows for a line), where it
// must start and the last column it may reach.
struct Case {
  const char* name;
  const char* without;
  const char* with;
  int colour;
  int box_left, top, box_right, rows;
  int first_column;  // where the text starts
  int last_allowed;  // the last column its ink may reach
};

constexpr int text_rows = 9;
int row_top(int row) { return 130 + 20 * row; }

const Case widest_date_cases[] = {
    {"status line, local time", "sky.frame", "status.frame", status_colour, 0, 5, 480, text_rows, 5, 477},
    {"status line, universal time", "sky.frame", "status.frame", status_colour, 480, 5, screen_w, text_rows, 480, 637},
    {"help panel, every row", "status.frame", "help.frame", panel_text_colour, 221, 116, 440, 224, 230, 437},
    {"dialog, local time", "sky_again.frame", "dialog.frame", panel_text_colour, 313, row_top(0), 485, text_rows, 313,
     468},
    {"dialog, universal time", "sky_again.frame", "dialog.frame", panel_text_colour, 313, row_top(1), 485, text_rows,
     313, 468},
};

const Case widest_rows_cases[] = {
    {"dialog, time zone", "sky.frame", "dialog.frame", panel_text_colour, 313, row_top(2), 485, text_rows, 313, 468},
    {"dialog, Julian Day", "sky.frame", "dialog.frame", panel_text_colour, 313, row_top(3), 485, text_rows, 313, 468},
    {"dialog, place", "sky.frame", "dialog.frame", panel_text_colour, 313, row_top(4), 485, text_rows, 313, 468},
    {"dialog, time step", "sky.frame", "dialog.frame", panel_text_colour, 313, row_top(5), 485, text_rows, 313, 468},
    {"dialog, view step", "sky.frame", "dialog.frame", panel_text_colour, 313, row_top(6), 485, text_rows, 313, 468},
    // The edit field's bar covers x 333 to 467.
    {"edited Julian Day", "sky.frame", "edit_julian_day.frame", panel_text_colour, 333, row_top(3), 471, text_rows, 337,
     465},
    {"edited place", "sky.frame", "edit_place.frame", panel_text_colour, 333, row_top(4), 471, text_rows, 337, 465},
};

// The panel's frame runs from x 170 to 470, its lines from x 182; the title is centred.
const Case info_panel_cases[] = {
    {"INFO panel, title", "sky.frame", "info.frame", panel_text_colour, 171, 111, 470, 28, 276, 467},
    {"INFO panel, every row", "sky.frame", "info.frame", panel_text_colour, 171, 139, 470, 110, 182, 467},
};

// A state that the scene's edits must have brought about.
struct Setting {
  const char* name;
  const char* value;
};

void check_cases(const std::string& script, const std::vector<Setting>& settings, const Case* begin, const Case* end) {
  ScratchDir dir;
  dir.add_data_files();
  dir.add_data_files({"nomi.dat"});
  HeadlessRun run = run_headless(dir, script);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string state = dir.read("state.txt");
  for (const Setting& s : settings) ASSERT_EQ(state_value(state, s.name), s.value) << "the edit of " << s.name;
  for (const Case* c = begin; c != end; ++c) {
    const std::string without = dir.read(c->without), with = dir.read(c->with);
    ASSERT_EQ(without.size(), static_cast<size_t>(screen_w * screen_h + 48)) << c->without;
    ASSERT_EQ(with.size(), static_cast<size_t>(screen_w * screen_h + 48)) << c->with;
    const Extent e = drawn_extent(without, with, c->colour, c->box_left, c->top, c->box_right, c->top + c->rows);
    ASSERT_TRUE(e.found()) << c->name << ": no text found";
    EXPECT_EQ(e.left, c->first_column) << c->name << ": wanted the text to start at x = " << c->first_column
                                       << ", got x = " << e.left;
    EXPECT_LE(e.right, c->last_allowed) << c->name << ": wanted the text to end at or before x = " << c->last_allowed
                                        << ", got x = " << e.right;
  }
}

TEST(TextMargins, WidestDatesStayInsideTheirFrames) {
  check_cases(widest_date_script(), {{"local", "2099 11 22 23 59 0"}, {"ut", "2099 11 22 23 59 0"}},
              std::begin(widest_date_cases), std::end(widest_date_cases));
}

TEST(TextMargins, WidestRowValuesStayInsideTheirFrames) {
  check_cases(widest_rows_script(),
              {{"time_zone", "-12"},
               {"julian_day", "2487999.999999"},
               {"latitude", "-8999"},
               {"longitude", "-17999"},
               {"time_step_minutes", "32000"},
               {"view_step", "3000"}},
              std::begin(widest_rows_cases), std::end(widest_rows_cases));
}

TEST(TextMargins, TheInfoPanelsWidestLineStaysInsideItsFrame) {
  check_cases(info_panel_script(), {}, std::begin(info_panel_cases), std::end(info_panel_cases));
}

// The date of the scenes above is as wide as any date of 1900 to 2100 can be
// written, on the status line and on the dialog's rows: each field at its
// widest, which textwidth adds up.
TEST(TextMargins, TheScenesDateIsTheWidestOfAll) {
  auto widest = [](const char* format, int from, int to) {
    int most = 0;
    char text[16];
    for (int v = from; v <= to; ++v) {
      std::snprintf(text, sizeof text, format, v);
      most = std::max(most, textwidth(text));
    }
    return most;
  };
  auto widest_name = [](const char* const* names, int from, int to) {
    int most = 0;
    for (int i = from; i <= to; ++i) most = std::max(most, textwidth(names[i]));
    return most;
  };
  settextstyle(small_font, horizontal_text, 4);
  const int names = widest_name(month_names, 1, 12) + widest_name(weekday_names, 0, 6);
  const int status_line = textwidth("T.U.  ") + widest("%d", 1900, 2100) + widest("%d", 1, 31) + widest("%02d", 0, 23) +
                          widest("%02d", 0, 59) + names + textwidth("    :");
  const int dialog_row = textwidth("...  ") + widest("%d", 1900, 2100) + widest("%02d", 1, 31) + widest("%02d", 0, 23) +
                         widest("%02d", 0, 59) + names + textwidth("     :");
  EXPECT_EQ(textwidth("T.U.  2099 Nov 22 Dom 23:59"), status_line);
  EXPECT_EQ(textwidth("...  2099 Nov 22 Dom  23:59"), dialog_row);
}

}  // namespace
