// The settings dialog: its panel, the rows' edit texts and parsers, and whole
// dialogs driven by keys.
#include "ui/settings_dialog.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "state/sky_state.h"
#include "support/case_fixture.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/screen_frames.h"
#include "ui/panel.h"

namespace {

// The settings the dialog edits, starting from 5 January 1997, 21:00 UT
// (22:00 local time), at the default place and steps, the start-up view and
// no zone followed.
using Settings = SkySettings;
// Angles and the view step are in hundredths of a degree: 4450 is 44°30', -1220 is -12°12' and 200
// is 2 degrees. A Julian Day starts at noon, so the fraction .375 is nine hours later, 21:00 UT.
constexpr Settings opened = {2450454.375, 1, 4450, -1220, 5, 200, 2, 0, false, 0};

// The with_ helpers take the settings by value and return the changed copy, so opened stays as it
// is and calls can be nested, as in with_step(with_place(opened, -3000, 0), 120).
Settings with_jd(Settings s, double v) {
  s.julian_day = v;
  return s;
}
Settings with_tz(Settings s, int16_t v) {
  s.time_zone = v;
  return s;
}
Settings with_place(Settings s, int16_t la, int16_t lo) {
  s.latitude = la;
  s.longitude = lo;
  return s;
}
Settings with_step(Settings s, int16_t v) {
  s.time_step_minutes = v;
  return s;
}
Settings with_view(Settings s, int16_t v) {
  s.view_step = v;
  return s;
}

// Seven decimals of a day are about 0.009 s, finer than the tolerance of same_settings, so a
// mismatch in the instant that fails a test also shows in the message.
std::string describe(const Settings& s) {
  char text[200];
  std::snprintf(text, sizeof text, "jd %.7f zone %d lat %d lon %d step %d view %d (%d, %d) following %d extra %d",
                s.julian_day, s.time_zone, s.latitude, s.longitude, s.time_step_minutes, s.view_step, s.view_azimuth,
                s.view_altitude, s.zone_following, s.zone_extra_minutes);
  return text;
}

// Equal to the tenth of a second in the instant, exactly in the rest.
bool same_settings(const Settings& a, const Settings& b) {
  // 1e-6 day is 0.0864 s. The edit text of the Julian Day has six decimals and so rounds by up to
  // 5e-7 day, which this tolerance absorbs.
  return std::fabs(a.julian_day - b.julian_day) < 1e-6 && a.time_zone == b.time_zone && a.latitude == b.latitude &&
         a.longitude == b.longitude && a.time_step_minutes == b.time_step_minutes && a.view_step == b.view_step &&
         a.view_azimuth == b.view_azimuth && a.view_altitude == b.view_altitude &&
         a.zone_following == b.zone_following && a.zone_extra_minutes == b.zone_extra_minutes;
}

// Compares the live globals, gathered by current_settings, with the wanted values. It uses EXPECT,
// so a table-driven test goes on to its next case after a failure.
void expect_settings(const Settings& want) {
  const Settings got = current_settings();
  EXPECT_TRUE(same_settings(got, want)) << "want " << describe(want) << "\n got " << describe(got);
}

// The Julian Day of a Gregorian date and clock time, from ERFA.
double reference_jd(int year, int month, int day, int hour, int minute) {
  // ERFA returns the date in two parts whose sum is the Julian Day at 0h; the clock time is then
  // added as a fraction of a day. For 5 January 1997, 21:00, that is 2450453.5 + 1260/1440 =
  // 2450454.375. A status other than 0 means that ERFA objected to the date.
  double djm0 = 0, djm = 0;
  EXPECT_EQ(eraCal2jd(year, month, day, &djm0, &djm), 0);
  return djm0 + djm + (hour * 60 + minute) / 1440.0;
}

// Weekdays count from 0 for Sunday: 5 January 1997, a Sunday, has 0, and 5 November 2003, a
// Wednesday, has 3.
std::string describe(const CalendarRecord& d) {
  char text[80];
  std::snprintf(text, sizeof text, "%d-%d-%d %d:%02d weekday %d", d.year, d.month, d.day, d.hour, d.minute, d.weekday);
  return text;
}

// Comparing the records as text covers all six fields in one check and prints both dates in full
// when they differ.
void expect_date(const CalendarRecord& got, const CalendarRecord& want, const char* which) {
  EXPECT_EQ(describe(got), describe(want)) << which;
}

// The dialog works on global state, so the fixture puts the globals into one known opening state.
// Table-driven tests call start_case again before a case, so that no change leaks from one case
// into the next.
class SettingsDialogTest : public CaseFixture {
 protected:
  void start_case() override {
    enter_graphics_mode();
    bright_mode = 0xFF;
    apply_settings(opened);
    // The step in days is not part of the settings that apply_settings takes, so it is set here to
    // match the 5 minutes in opened.
    time_step_days = 5 / 1440.0;
    derive_declination_bounds();
    // The calendar fields of the instant, as the calendar gives them.
    UtDate = {1997, 1, 5, 21, 0, 0};
    LocalDate = {1997, 1, 5, 22, 0, 0};
    jd_to_calendar(julian_day);
    // This comes last because it records what a cancelled dialog or a rejected place goes back to:
    // the settings and calendar fields must already hold their opening values.
    save_opening_values();
  }
  // Some cases set bright_mode to 0x00, and as a global it would otherwise stay so after the test.
  void TearDown() override { bright_mode = 0xFF; }
};

// The minutes come out without a sign, so an angle between -1 and 0 degrees loses it: -50 gives 0
// and 30, the same as +50.
TEST(SplitAngle, DegreesKeepTheSignMinutesDoNot) {
  struct Case {
    int angle, degrees, minutes;
  };
  // Minutes are the hundredths times 0.6, cut and not rounded: 99 gives 59.4, hence 59, and -32768
  // gives 40.8, hence 40. The last two rows are the ends of the int16_t range, where negating the
  // angle in 16 bits would overflow.
  const Case cases[] = {
      {-1220, -12, 12}, {4450, 44, 30},    {0, 0, 0},       {-50, 0, 30},   {99, 0, 59},      {9000, 90, 0},
      {-9000, -90, 0},  {-18000, -180, 0}, {18000, 180, 0}, {4499, 44, 59}, {32767, 327, 40}, {-32768, -327, 40},
  };
  for (const Case& c : cases) {
    // No case expects 99, so an output that split_angle left unwritten would fail the comparison.
    int16_t degrees = 99, minutes = 99;
    split_angle(static_cast<int16_t>(c.angle), &degrees, &minutes);
    EXPECT_EQ(degrees, c.degrees) << "angle " << c.angle;
    EXPECT_EQ(minutes, c.minutes) << "angle " << c.angle;
  }
}

TEST_F(SettingsDialogTest, EditTextsOfEachRow) {
  // Indexed by row number, from local time at 0 to the view step at 6. The place row holds four
  // numbers, latitude then longitude, each as degrees and minutes.
  const char* wanted[] = {"1997 1 5 22 0", "1997 1 5 21 0", "1", "2450454.375000", "44 30 -12 12", "5", "2"};
  for (int16_t row = 0; row <= row_view_step; ++row) {
    char text[edit_text_size];
    format_row_edit_text(row, text);
    EXPECT_STREQ(text, wanted[row]) << "row " << row;
  }
}

TEST_F(SettingsDialogTest, EditTextsNeverOverrunTheBuffer) {
  // Both values make texts longer than the buffer: 1e300 has 301 digits before its decimal point,
  // and five fields of -32768 with blanks between them take 34 characters.
  julian_day = 1e300;
  LocalDate = {-32768, -32768, -32768, -32768, -32768, 0};
  for (int16_t row : {row_local_time, row_julian_day}) {
    // The eight bytes past the official size are a guard zone: they must still hold '#'
    // afterwards. The length check also wants the text cut at exactly one character less than the
    // size, leaving room for the terminating null.
    char text[edit_text_size + 8];
    std::memset(text, '#', sizeof text);
    format_row_edit_text(row, text);
    EXPECT_EQ(std::strlen(text), static_cast<size_t>(edit_text_size - 1)) << "row " << row;
    for (size_t i = edit_text_size; i < sizeof text; ++i) ASSERT_EQ(text[i], '#') << "row " << row;
  }
}

struct Step {
  int16_t row;
  const char* text;
};

// The steps are applied in order to the opening state, and want is the state after the last one.
// Where want is opened, the text was refused or its change rolled back.
struct RowCase {
  const char* name;
  std::vector<Step> steps;
  Settings want;
};

// The wrapping cases need the range test to come before the value is narrowed to 16 bits. 65537
// would become 1, 1093H is 65580 minutes and would become 44, and 655 degrees 36 minutes is 65560
// hundredths and would become 24; each of these would then pass as valid. In the place row a
// minute is 5/3 hundredths, taken up to a whole one: 52 minutes are 86.67, stored as 87, so -33 52
// becomes -3387.
const RowCase row_cases[] = {
    {"zone 5", {{row_time_zone, "5"}}, with_tz(opened, 5)},
    {"zone -12", {{row_time_zone, "-12"}}, with_tz(opened, -12)},
    {"zone 12", {{row_time_zone, "12"}}, with_tz(opened, 12)},
    {"zone 13 rejected", {{row_time_zone, "13"}}, opened},
    {"zone -13 rejected", {{row_time_zone, "-13"}}, opened},
    {"zone that wraps to 1 rejected", {{row_time_zone, "65537"}}, opened},
    {"zone huge rejected", {{row_time_zone, "99999999999999999999999"}}, opened},
    {"zone with trailing text", {{row_time_zone, "3X"}}, with_tz(opened, 3)},
    {"zone empty", {{row_time_zone, ""}}, opened},
    {"zone not a number", {{row_time_zone, "X3"}}, opened},

    {"julian day just before the range", {{row_julian_day, "2415019.9"}}, opened},
    {"julian day at the lower end", {{row_julian_day, "2415020"}}, with_jd(opened, 2415020.0)},
    {"julian day at the upper end", {{row_julian_day, "2488070"}}, with_jd(opened, 2488070.0)},
    {"julian day just after the range", {{row_julian_day, "2488070.000001"}}, opened},
    {"julian day with an exponent", {{row_julian_day, "2.45E6"}}, with_jd(opened, 2450000.0)},
    {"julian day too large for a double", {{row_julian_day, "1E400"}}, opened},
    {"julian day empty", {{row_julian_day, ""}}, opened},
    {"julian day with blanks before it", {{row_julian_day, "  2450000.5"}}, with_jd(opened, 2450000.5)},

    {"place north and east", {{row_place, "0 30 0 0"}}, with_place(opened, 50, 0)},
    {"place south and west", {{row_place, "-33 52 151 13"}}, with_place(opened, -3387, 15122)},
    {"place south of the equator cannot be typed", {{row_place, "-0 30 -0 30"}}, with_place(opened, 50, 50)},
    {"place at the limits", {{row_place, "90 0 -180 0"}}, with_place(opened, 9000, -18000)},
    {"place latitude beyond 90 rolls back", {{row_place, "10 0 10 0"}, {row_place, "95 0 0 0"}}, opened},
    {"place latitude 90 and a minute rolls back", {{row_place, "90 1 0 0"}}, opened},
    {"place longitude beyond 180 rolls back", {{row_place, "0 0 180 1"}}, opened},
    {"place minutes beyond 59 count on", {{row_place, "44 90 0 0"}}, with_place(opened, 4550, 0)},
    {"place of three numbers rolls back", {{row_place, "10 0 10 0"}, {row_place, "44 30 -12"}}, opened},
    {"place empty rolls back", {{row_place, ""}}, opened},
    {"place that wraps to 24 rolls back", {{row_place, "655 36 0 0"}}, opened},
    {"place with huge minutes rolls back", {{row_place, "0 2147483647 0 0"}}, opened},
    {"place keeps other rows' changes", {{row_time_zone, "4"}, {row_place, "95 0 0 0"}}, with_tz(opened, 4)},

    {"step in hours", {{row_time_step, "2H"}}, with_step(opened, 120)},
    {"step with a blank before H", {{row_time_step, "2 H"}}, with_step(opened, 2)},
    {"step with another letter", {{row_time_step, "2M"}}, with_step(opened, 2)},
    {"step 0", {{row_time_step, "0"}}, with_step(opened, 0)},
    {"step negative rejected", {{row_time_step, "-5"}}, opened},
    {"step 32000", {{row_time_step, "32000"}}, with_step(opened, 32000)},
    {"step 32001 rejected", {{row_time_step, "32001"}}, opened},
    {"step 533 hours", {{row_time_step, "533H"}}, with_step(opened, 31980)},
    {"step 534 hours rejected", {{row_time_step, "534H"}}, opened},
    {"step in hours that wraps to 44 rejected", {{row_time_step, "1093H"}}, opened},
    {"step that wraps to 5 rejected", {{row_time_step, "65541"}}, opened},
    {"step empty", {{row_time_step, ""}}, opened},

    {"view 2 gives 2.25", {{row_view_step, "2"}}, with_view(opened, 225)},
    {"view 1 rejected", {{row_view_step, "1"}}, opened},
    {"view 30", {{row_view_step, "30"}}, with_view(opened, 3000)},
    {"view 31 rejected", {{row_view_step, "31"}}, opened},
    {"view 15", {{row_view_step, "15"}}, with_view(opened, 1500)},
    {"view that wraps to 2 rejected", {{row_view_step, "65538"}}, opened},
    {"view empty", {{row_view_step, ""}}, opened},
};

TEST_F(SettingsDialogTest, RowsTwoToSixParseAndTest) {
  for (const RowCase& c : row_cases) {
    SCOPED_TRACE(c.name);
    start_case();
    // The opening values are not saved again between steps, so a refused place goes back to the
    // opening place and not to the one from the step before: after 10 0 10 0, the text 95 0 0 0
    // gives 4450 and -1220. Changes made on other rows stay.
    for (const Step& s : c.steps) apply_row_text(s.row, s.text);
    expect_settings(c.want);
  }
}

// Leaving an edit without a change applies the value as it was shown.
TEST_F(SettingsDialogTest, UnchangedEditsApplyTheShownValue) {
  struct Case {
    const char* name;
    int16_t row;
    Settings start, want;
  };
  // Where start and want differ, the edit text is coarser than the stored value. Latitude 4451 is
  // 30.6 minutes, shown as 30 and read back as 4450. A view step of 1099 is shown as 10 and read
  // back as 1000, while 250 is shown as 2, which the parser turns into 225.
  const Case cases[] = {
      {"julian day to six decimals", row_julian_day, with_jd(opened, 2450454.3750004), opened},
      {"place to whole minutes", row_place, with_place(opened, 4451, -1221), with_place(opened, 4450, -1220)},
      {"place south and west", row_place, with_place(opened, -3387, 15122), with_place(opened, -3387, 15122)},
      {"view 2.5 to 2.25", row_view_step, with_view(opened, 250), with_view(opened, 225)},
      {"view 10.99 to 10", row_view_step, with_view(opened, 1099), with_view(opened, 1000)},
      {"zone", row_time_zone, with_tz(opened, -7), with_tz(opened, -7)},
      {"step", row_time_step, with_step(opened, 1440), with_step(opened, 1440)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    apply_settings(c.start);
    // Saved after the start values are in place, so that a rollback on the place row would return
    // to this case's start and not to the fixture's opening place.
    save_opening_values();
    char text[edit_text_size];
    format_row_edit_text(c.row, text);
    apply_row_text(c.row, text);
    expect_settings(c.want);
  }
}

// Every minute typed on the place row comes back as typed, in the edit text and
// on the panel's split, in each hemisphere and near the poles and the date line.
TEST_F(SettingsDialogTest, PlaceMinutesComeBackAsTyped) {
  // None of the degrees is 0, since a typed -0 cannot carry a sign. At 89 and 179 degrees even 59
  // minutes stay within the limits of 90 and 180.
  const struct { int latitude_degrees, longitude_degrees; } places[] = {{44, -12}, {-33, 151}, {89, 179}, {-89, -179}};
  for (const auto& p : places) {
    for (int m = 0; m <= 59; ++m) {
      char typed[edit_text_size];
      // The longitude gets 59 - m, so one loop takes both angles through all sixty minutes. The
      // round trip depends on storing minutes rounded up: 2 minutes are 3.33 hundredths, and a
      // stored 3 would split into 1.8, cut to 1, while 4 gives 2.4, cut to 2.
      std::snprintf(typed, sizeof typed, "%d %d %d %d", p.latitude_degrees, m, p.longitude_degrees, 59 - m);
      start_case();
      save_opening_values();
      apply_row_text(row_place, typed);
      char shown[edit_text_size];
      format_row_edit_text(row_place, shown);
      EXPECT_STREQ(shown, typed) << "latitude " << latitude << ", longitude " << longitude;
      int16_t degrees = 0, minutes = 0;
      // The stored globals are split directly as well, because the panel shows its minutes through
      // this split and not through the edit text.
      split_angle(latitude, &degrees, &minutes);
      EXPECT_EQ(minutes, m) << typed;
      split_angle(longitude, &degrees, &minutes);
      EXPECT_EQ(minutes, 59 - m) << typed;
    }
  }
}

// Rows 0 and 1 turn the typed date into a Julian Day and the calendar fields.
TEST_F(SettingsDialogTest, DateRows) {
  struct Case {
    const char* name;
    int16_t row;
    const char* text;
    double want_jd;
  };
  const double unchanged = opened.julian_day;
  // A text counts with three numbers, which keep the clock of that row, or with five or more, of
  // which the first five are used; with none, two or four nothing changes. Local times have the
  // zone's one hour taken off, so 0:30 on 15 March is 23:30 UT on the 14th. The wrapping cases
  // would pass in 16 bits: 67436 - 65536 is 1900, a valid year.
  const Case cases[] = {
      {"local date and time", row_local_time, "1997 3 15 22 0", reference_jd(1997, 3, 15, 21, 0)},
      {"local date alone keeps the local clock", row_local_time, "1997 3 15", reference_jd(1997, 3, 15, 21, 0)},
      {"local time just after midnight", row_local_time, "1997 3 15 0 30", reference_jd(1997, 3, 14, 23, 30)},
      {"universal date alone keeps the UT clock", row_universal_time, "1997 3 15", reference_jd(1997, 3, 15, 21, 0)},
      {"universal date and time", row_universal_time, "2000 1 1 12 0", 2451545.0},
      {"six numbers read as five", row_universal_time, "2000 1 1 12 0 7", 2451545.0},
      {"four numbers change nothing", row_universal_time, "1997 3 15 10", unchanged},
      {"two numbers change nothing", row_local_time, "1997 3", unchanged},
      {"empty changes nothing", row_local_time, "", unchanged},
      {"year 1900", row_universal_time, "1900 1 1 0 0", reference_jd(1900, 1, 1, 0, 0)},
      {"year 2100", row_universal_time, "2100 12 31 23 59", reference_jd(2100, 12, 31, 23, 59)},
      {"month 0 is December before", row_universal_time, "1997 0 5 0 0", reference_jd(1996, 12, 5, 0, 0)},
      {"day 0 is the last of the month before", row_universal_time, "1997 3 0 0 0", reference_jd(1997, 2, 28, 0, 0)},
      {"year 1899 rejected", row_local_time, "1899 12 31", unchanged},
      {"year 2101 rejected", row_local_time, "2101 1 1", unchanged},
      {"month 13 rejected", row_local_time, "1997 13 1", unchanged},
      {"month -1 rejected", row_local_time, "1997 -1 1", unchanged},
      {"day 32 rejected", row_local_time, "1997 1 32", unchanged},
      {"hour 24 rejected", row_local_time, "1997 1 5 24 0", unchanged},
      {"minute 60 rejected", row_universal_time, "1997 1 5 10 60", unchanged},
      {"year that wraps to 1900 rejected", row_local_time, "67436 1 5", unchanged},
      {"month that wraps to 1 rejected", row_local_time, "1997 65537 5", unchanged},
      {"minute that wraps to 0 rejected", row_universal_time, "1997 1 5 10 65536", unchanged},
      {"huge hour rejected", row_universal_time, "1997 1 5 99999999999999999999 0", unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A date typed alone takes its clock from the current fields, so each case must start again
    // from 22:00 local time and 21:00 UT.
    start_case();
    apply_row_text(c.row, c.text);
    EXPECT_NEAR(julian_day, c.want_jd, 1e-6);
  }
}

TEST_F(SettingsDialogTest, LocalTimeAcrossMidnightShowsTheDayBeforeInUniversalTime) {
  // An edit on one date row refreshes both records, weekdays included: the local Saturday (6) is
  // still Friday (5) in universal time. The other row's edit text follows from them.
  apply_row_text(row_local_time, "1997 3 15 0 30");
  expect_date(UtDate, {1997, 3, 14, 23, 30, 5}, "UT");
  expect_date(LocalDate, {1997, 3, 15, 0, 30, 6}, "local");
  char text[edit_text_size];
  format_row_edit_text(row_universal_time, text);
  EXPECT_STREQ(text, "1997 3 14 23 30");
}

TEST_F(SettingsDialogTest, ZoneMovesTheLocalTimeNotTheInstant) {
  // Only the local fields are worked out anew: 21:00 UT less five hours is 16:00 on the same day.
  apply_row_text(row_time_zone, "-5");
  EXPECT_DOUBLE_EQ(julian_day, opened.julian_day);
  expect_date(UtDate, {1997, 1, 5, 21, 0, 0}, "UT");
  expect_date(LocalDate, {1997, 1, 5, 16, 0, 0}, "local");
}

TEST_F(SettingsDialogTest, UnchangedDateEditMovesOntoTheWholeMinute) {
  // Twenty seconds are about 0.00023 day, far more than the 1e-6 allowed below. The edit texts of
  // the date rows hold no seconds, so applying them unchanged drops these twenty.
  apply_settings(with_jd(opened, opened.julian_day + 20 / 86400.0));
  // The date rows take their edit text from the calendar fields and not from julian_day, so the
  // fields must be brought up to date first.
  jd_to_calendar(julian_day);
  for (int16_t row : {row_local_time, row_universal_time}) {
    char text[edit_text_size];
    format_row_edit_text(row, text);
    apply_row_text(row, text);
    EXPECT_NEAR(julian_day, opened.julian_day, 1e-6) << "row " << row;
  }
}

// The panel against each of its texts drawn by hand at its place.
TEST_F(SettingsDialogTest, PanelTextsAndColours) {
  struct Case {
    const char* name;
    uint8_t bright_mode;
    Settings values;
    CalendarRecord ut, local;
    const char* rows[7];
  };
  // The date rows show whatever UtDate and LocalDate hold, independently of the Julian Day: in the
  // second case the instant falls at 08:05 UT while the fields and the row say 14:05.
  const Case cases[] = {
      {"opening values, bright",
       0xFF,
       opened,
       {1997, 1, 5, 21, 0, 0},
       {1997, 1, 5, 22, 0, 0},
       {"...  1997 Gen 05 Dom  22:00", "...  1997 Gen 05 Dom  21:00", "...  1", "...  2450454.375000",
        "...  LAT 44 30  LON -12 12", "...  5 Minuti", "...  2 Gradi"}},
      {"south and west, plain",
       0x00,
       Settings{2452948.8368056, -5, -3387, 15122, 32000, 225, 2, 0, false, 0},
       {2003, 11, 5, 14, 5, 3},
       {2003, 11, 5, 9, 5, 3},
       {"...  2003 Nov 05 Mer  09:05", "...  2003 Nov 05 Mer  14:05", "...  -5", "...  2452948.836806",
        "...  LAT -33 52  LON 151 13", "...  32000 Minuti", "...  2 Gradi"}},
  };
  // The labels are padded to 18 characters. At 6 pixels a character that is 108 pixels, the
  // distance from x 205, where they start, to x 313, where the values start.
  const char* labels[] = {"TEMPO LOCALE      ", "TEMPO UNIVERSALE  ", "FUSO ORARIO       ", "GIORNO GIULIANO   ",
                          "LOCALITA'         ", "PASSO TEMPORALE   ", "MOVIMENTO SCHERMO "};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cleardevice();
    bright_mode = c.bright_mode;
    apply_settings(c.values);
    UtDate = c.ut;
    LocalDate = c.local;
    draw_settings_panel();
    Frame got = capture_frame();

    // The panel's frame is already captured, so the screen can be cleared and the expected picture
    // drawn from nothing on the same device.
    cleardevice();
    // Bright mode moves each colour slot up by one: 0xFF gives 1, so the text has slot 9, and 0x00
    // gives 0, so it has slot 8.
    const int b = c.bright_mode & 1;
    draw_panel(185, 80, 300, 240, 3 + b, 4 + b, 2 + b);
    setcolor(8 + b);
    outtextxy(205, 90, "       *   I M P O S T A Z I O N I   *");
    // Rows are 20 pixels apart. The two buttons below keep this pitch at y 270 and 290, which
    // makes them rows 7 and 8 for the selection frame.
    for (int row = 0; row < 7; ++row) {
      outtextxy(205, 130 + 20 * row, labels[row]);
      outtextxy(313, 130 + 20 * row, c.rows[row]);
    }
    outtextxy(205, 270, "- ANNULLA -");
    outtextxy(205, 290, "- OK -");
    EXPECT_EQ(frame_difference(got, capture_frame()), "");
  }
}

// A solid outline of the selection frame of row in slot colour.
void expect_frame(int row, int colour) {
  // The frame starts 4 pixels above the row's text and is 20 pixels high, so neighbouring frames
  // touch without overlapping: row 0 covers y 126 to 145 and row 1 starts at 146.
  const int top = 126 + 20 * row, bottom = 145 + 20 * row;
  // Steps of three from x 200 end at 470; the corners at 471 are checked with the right edge
  // below. ASSERT leaves this helper at the first wrong pixel instead of reporting a whole edge.
  for (int x = 200; x <= 471; x += 3) {
    ASSERT_EQ(screen_pixel(x, top), colour) << "row " << row << " top edge at x " << x;
    ASSERT_EQ(screen_pixel(x, bottom), colour) << "row " << row << " bottom edge at x " << x;
  }
  for (int y = top; y <= bottom; ++y) {
    ASSERT_EQ(screen_pixel(200, y), colour) << "row " << row << " left edge at y " << y;
    ASSERT_EQ(screen_pixel(471, y), colour) << "row " << row << " right edge at y " << y;
  }
}

struct DialogCase {
  const char* name;
  uint8_t bright_mode;
  std::string keys;
  Settings want;
  int frame_row;     // where the frame stands at the end
  int frame_colour;  // in which colour
};

// The final frame colour tells how the dialog ended. After Enter on a button it is slot 7, or 8 in
// bright mode; after Esc while choosing a row it is 8, or 9 in bright mode. Selection wraps round
// at both ends, so Up from row 0 reaches OK at row 8. Esc inside an edit only ends that edit: the
// typed 9 is dropped, and the text 2 it started from is applied, turning 200 into 225.
const DialogCase dialog_cases[] = {
    {"esc while choosing cancels", 0xFF, "tap Z\ntap Left\ntap Esc\n", opened, 0, 9},
    {"up from row 0 selects ok", 0xFF, "tap Up\ntap Enter\n", opened, 8, 8},
    {"down from row 8 selects row 0", 0x00,
     "tap Up\ntap Down\ntap Down\ntap Down\ntap Enter\n" + erase_line() + "type 3\ntap Enter\n" +
         repeat("tap Down", 6) + "tap Enter\n",
     with_tz(opened, 3), 8, 7},
    {"esc in an edit applies the text as shown", 0xFF,
     repeat("tap Down", 6) + "tap Enter\ntype 9\ntap Esc\ntap Down\ntap Down\ntap Enter\n", with_view(opened, 225), 8,
     8},
    {"esc after changes cancels", 0x00,
     "tap Down\ntap Down\ntap Enter\n" + erase_line() + "type 7\ntap Enter\n" + "tap Esc\n", opened, 2, 8},
    {"ok with a southern latitude and a step in hours", 0xFF,
     repeat("tap Down", 4) + "tap Enter\n" + erase_line() + "type -30 0 0 0\ntap Enter\n" + "tap Down\ntap Enter\n" +
         erase_line() + "type 2H\ntap Enter\n" + "tap Down\ntap Down\ntap Down\ntap Enter\n",
     with_step(with_place(opened, -3000, 0), 120), 8, 8},
};

TEST_F(SettingsDialogTest, WholeDialogs) {
  for (const DialogCase& c : dialog_cases) {
    SCOPED_TRACE(c.name);
    start_case();
    cleardevice();
    bright_mode = c.bright_mode;
    const CalendarRecord ut_before = UtDate, local_before = LocalDate;
    // The script is handed over before the call because settings_dialog returns only once a key
    // has closed it.
    ASSERT_TRUE(play_keys("wait 30\n" + c.keys));
    settings_dialog();
    expect_settings(c.want);
    // The key that closed the dialog must not remain for the caller to act on, and the line style
    // must be dotted again after the solid selection frame.
    EXPECT_EQ(last_scancode, 0);
    EXPECT_TRUE(line_style_is_dotted());
    expect_frame(c.frame_row, c.frame_colour);
    // The row where the frame stands also tells the outcome: only an Enter on the OK row confirms.
    const bool confirmed = c.frame_row == row_confirm;
    if (confirmed) {
      EXPECT_DOUBLE_EQ(time_step_days, c.want.time_step_minutes / 1440.0);
      // The bounds lie 86 degrees from the latitude on the side away from its pole, and at the
      // pole itself on the other side. Latitude 4450 gives -4150 to 9000; latitude -3000 gives
      // -9000 to 5600.
      EXPECT_EQ(dec_min, c.want.latitude > 0 ? c.want.latitude - 8600 : -9000);
      EXPECT_EQ(dec_max, c.want.latitude < 0 ? c.want.latitude + 8600 : 9000);
    } else {
      // A cancelled dialog leaves the derived values as they were at the start, even if the rows
      // were changed in between.
      EXPECT_DOUBLE_EQ(time_step_days, 5 / 1440.0);
      EXPECT_EQ(dec_min, 4450 - 8600);
      expect_date(UtDate, ut_before, "UT");
      expect_date(LocalDate, local_before, "local");
    }
  }
}

// Every row takes its change at once; "- ANNULLA -" then undoes them all.
TEST_F(SettingsDialogTest, AnnullaAfterChangesOnEveryRow) {
  ScratchDir scratch;
  const CalendarRecord ut_before = UtDate, local_before = LocalDate;
  // The step row is not erased first, so the typed H joins the 5 already there, and 5H gives 300
  // minutes. The state command writes the globals out while the dialog is still open on row 6; the
  // last Down and Enter then choose the cancel button.
  ASSERT_TRUE(play_keys("wait 30\ntap Down\ntap Down\ntap Enter\n" + erase_line() + "type -5\ntap Enter\n" +
                        "tap Down\ntap Enter\n" + erase_line() + "type 2450000.5\ntap Enter\n" +
                        "tap Down\ntap Enter\n" + erase_line() + "type -30 0 0 0\ntap Enter\n" +
                        "tap Down\ntap Enter\ntype H\ntap Enter\n" + "tap Down\ntap Enter\n" + erase_line() +
                        "type 15\ntap Enter\n" + "state " + scratch.file("changed") + "\n" + "tap Down\ntap Enter\n"));
  settings_dialog();
  const std::string changed = scratch.read("changed");
  EXPECT_EQ(state_value(changed, "time_zone"), "-5");
  EXPECT_EQ(state_value(changed, "julian_day"), "2450000.500000");
  EXPECT_EQ(state_value(changed, "latitude"), "-3000");
  EXPECT_EQ(state_value(changed, "longitude"), "0");
  EXPECT_EQ(state_value(changed, "time_step_minutes"), "300");
  EXPECT_EQ(state_value(changed, "view_step"), "1500");
  // The state file has shown that the changes had reached the globals, so finding the opening
  // values here means they were put back, not that they were never applied.
  expect_settings(opened);
  EXPECT_DOUBLE_EQ(time_step_days, 5 / 1440.0);
  expect_date(UtDate, ut_before, "UT");
  expect_date(LocalDate, local_before, "local");
  expect_frame(row_cancel, 8);
}

TEST_F(SettingsDialogTest, OkWithSouthernLatitudeNarrowsTheNorth) {
  apply_row_text(row_place, "-30 0 0 0");
  // The typed place changes the latitude at once, but the declination bounds follow on confirming:
  // -3000 + 8600 = 5600 in the north, with the south open to -9000.
  confirm_settings();
  EXPECT_EQ(dec_min, -9000);
  EXPECT_EQ(dec_max, 5600);
}

// After a change of zone and instant, cancelling gives back the calendar
// fields of the opening instant in the opening zone.
TEST_F(SettingsDialogTest, CancelRestoresTheCalendarFields) {
  const CalendarRecord ut_before = UtDate, local_before = LocalDate;
  apply_row_text(row_time_zone, "-9");
  apply_row_text(row_universal_time, "2050 6 30 3 15");
  // Both the zone and the instant have moved by now, so the two calendar records come out right
  // only if both are restored.
  restore_opening_values();
  expect_settings(opened);
  expect_date(UtDate, ut_before, "UT");
  expect_date(LocalDate, local_before, "local");
}

}  // namespace
