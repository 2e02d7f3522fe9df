#include "ui/settings_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "astro/calendar.h"
#include "astro/followed_zone.h"
#include "platform/graphics.h"
#include "sky/sky_pass.h"
#include "state/key_byte.h"
#include "state/sky_state.h"
#include "ui/date_names.h"
#include "ui/line_editor.h"
#include "ui/panel.h"

SkySettings opening_values;
bool settings_dialog_open = false;

namespace {

// ---- edit buffer ----
char edit_text[edit_text_size];  // the text of the row being edited

constexpr int16_t row_count = 9;

constexpr int16_t panel_x = 185;
constexpr int16_t panel_y = 80;
constexpr int16_t label_x = 205;
constexpr int16_t first_row_y = 130;
constexpr int16_t row_spacing = 20;
constexpr int16_t edit_x = 337;
constexpr int16_t edit_width = 130;
constexpr int16_t edit_max_len = 20;
constexpr int value_text_size = 64;

// Typed numbers are kept at most this large in magnitude, so that products of
// them still fit in 64 bits. The limit must not change a row's verdict: in the
// place row the degrees and the minutes can cancel (-16666666 and -999999960
// give a longitude of -1), but a number past 10^15 could only be cancelled by
// one of 14 or more digits, and two such numbers do not fit in the edit line.
constexpr int64_t number_limit = 1000000000000000;

constexpr const char* row_labels[row_count] = {
    "TEMPO LOCALE      ", "TEMPO UNIVERSALE  ", "FUSO ORARIO       ",
    "GIORNO GIULIANO   ", "LOCALITA'         ", "PASSO TEMPORALE   ",
    "MOVIMENTO SCHERMO ", "- ANNULLA -",        "- OK -",
};

// The colours of the panel move up one slot while the bright mode is on.
int16_t panel_colour(int16_t base) { return bright_colour(1, base); }

int16_t row_y(int16_t row) { return static_cast<int16_t>(first_row_y + row_spacing * row); }

bool in_range(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

void draw_frame(int16_t row, int16_t colour) {
  setcolor(colour);
  rectangle(200, 126 + row_spacing * row, 471, 145 + row_spacing * row);
}

// Reads one whole number at *cursor as "%d" does (leading blanks skipped, an
// optional sign, decimal digits) and moves the cursor past it. A number too
// large for any row is held at +-number_limit rather than wrapped.
bool read_whole_number(const char** cursor, int64_t* value) {
  char* end = nullptr;
  long long read = std::strtoll(*cursor, &end, 10);
  if (end == *cursor) return false;
  if (read > number_limit) read = number_limit;
  if (read < -number_limit) read = -number_limit;
  *value = read;
  *cursor = end;
  return true;
}

// Reads up to count numbers separated by blanks ("%d %d ..."); returns how many were read.
int16_t read_numbers(const char* text, int64_t* values, int16_t count) {
  int16_t n = 0;
  while (n < count && read_whole_number(&text, &values[n])) ++n;
  return n;
}

void format_date_edit(char* text, const CalendarRecord& date) {
  std::snprintf(text, value_text_size, "%d %d %d %d %d", date.year, date.month, date.day, date.hour, date.minute);
}

// Rows 0 and 1: a date alone keeps the clock time of `date`; a date and a
// clock time replace both; the clock is local time for row 0, universal time for row 1.
void apply_date_text(const char* text, const CalendarRecord& date, bool local) {
  int64_t v[5];
  const int16_t n = read_numbers(text, v, 5);
  if (n == 3) {
    v[3] = date.hour;
    v[4] = date.minute;
  } else if (n != 5) {
    return;
  }
  if (!in_range(v[0], first_year, last_year) || !in_range(v[1], 0, 12) || !in_range(v[2], 0, 31) ||
      !in_range(v[3], 0, 23) || !in_range(v[4], 0, 59)) {
    return;
  }
  const int16_t year = static_cast<int16_t>(v[0]), month = static_cast<int16_t>(v[1]), day = static_cast<int16_t>(v[2]),
                hour = static_cast<int16_t>(v[3]), minute = static_cast<int16_t>(v[4]);
  if (local) {
    set_local_time(year, month, day, hour, minute);
    return;
  }
  julian_day = date_to_jd(year, month, day, hour, minute);
  jd_to_calendar(julian_day);
}

void apply_time_zone_text(const char* text) {
  int64_t value;
  if (read_numbers(text, &value, 1) != 1 || !in_range(value, -widest_zone, widest_zone)) return;
  time_zone = static_cast<int16_t>(value);
  // A zone typed by the user holds for the rest of the session.
  stop_following_zone();
  jd_to_calendar(julian_day);
}

void apply_julian_day_text(const char* text) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || !(value >= 2415020.0 && value <= 2488070.0)) return;
  julian_day = value;
  jd_to_calendar(julian_day);
}

// A place that fails its test puts back the place of the opening, not that of an earlier edit.
void apply_place_text(const char* text) {
  int64_t v[4];
  const int16_t n = read_numbers(text, v, 4);
  const int64_t new_latitude = n == 4 ? centidegrees_of(v[0], v[1]) : 0;
  const int64_t new_longitude = n == 4 ? centidegrees_of(v[2], v[3]) : 0;
  if (n == 4 && place_row_takes(new_latitude, new_longitude)) {
    latitude = static_cast<int16_t>(new_latitude);
    longitude = static_cast<int16_t>(new_longitude);
  } else {
    latitude = opening_values.latitude;
    longitude = opening_values.longitude;
  }
}

// A number directly followed by "H" counts hours.
void apply_time_step_text(const char* text) {
  const char* cursor = text;
  int64_t value;
  if (!read_whole_number(&cursor, &value)) return;
  if (*cursor == 'H') value *= 60;
  if (!in_range(value, 0, longest_time_step)) return;
  time_step_minutes = static_cast<int16_t>(value);
}

// Whole degrees; the smallest step, 2, is kept as 2.25 degrees.
void apply_view_step_text(const char* text) {
  int64_t value;
  if (read_numbers(text, &value, 1) != 1 || !in_range(value, smallest_view_step / 100, largest_view_step / 100)) return;
  view_step = value == 2 ? 225 : static_cast<int16_t>(value * 100);
}

void edit_row(int16_t row) {
  format_row_edit_text(row, edit_text);
  edit_line(edit_x, row_y(row), edit_width, edit_max_len, edit_text);
  apply_row_text(row, edit_text);
}

// Runs the Enter of row; returns 1 when it ends the dialog.
int run_row_action(int16_t row) {
  if (row == row_cancel) {
    restore_opening_values();
    return 1;
  }
  if (row == row_confirm) {
    confirm_settings();
    return 1;
  }
  edit_row(row);
  return 0;
}

// Moves the selection frame one row, wrapping round at both ends.
int16_t move_frame(int16_t row, int16_t step) {
  draw_frame(row, panel_colour(3));
  row = static_cast<int16_t>((row + step + row_count) % row_count);
  last_scancode = 0;
  draw_frame(row, panel_colour(7));
  return row;
}

// Waits for a choice of row; returns the row on which Enter (or Esc) was pressed.
int16_t choose_row(int16_t row) {
  while (true) {
    uint8_t key = poll_scancode();
    if (key == key_esc) {
      row = row_cancel;
      last_scancode = key_enter;
      key = key_enter;
    }
    if (key == key_up) row = move_frame(row, -1);
    if (key == key_down) row = move_frame(row, 1);
    if (key == key_enter) return row;
  }
}

void format_date_value(char* text, const CalendarRecord& date) {
  std::snprintf(text, value_text_size, "...  %d %s %02d %s  %02d:%02d", date.year, month_name(date.month), date.day,
                weekday_name(date.weekday), date.hour, date.minute);
}

// The value column of every row, from the current values.
void format_row_values(char (*values)[value_text_size]) {
  int16_t lat_degrees, lat_minutes, lon_degrees, lon_minutes;
  split_angle(latitude, &lat_degrees, &lat_minutes);
  split_angle(longitude, &lon_degrees, &lon_minutes);
  format_date_value(values[row_local_time], LocalDate);
  format_date_value(values[row_universal_time], UtDate);
  std::snprintf(values[row_time_zone], value_text_size, "...  %d", time_zone);
  std::snprintf(values[row_julian_day], value_text_size, "...  %lf", julian_day);
  std::snprintf(values[row_place], value_text_size, "...  LAT %02d %02d  LON %02d %02d", lat_degrees, lat_minutes,
                lon_degrees, lon_minutes);
  std::snprintf(values[row_time_step], value_text_size, "...  %d Minuti", time_step_minutes);
  std::snprintf(values[row_view_step], value_text_size, "...  %d Gradi", view_step / 100);
  std::snprintf(values[row_cancel], value_text_size, " ");
  std::snprintf(values[row_confirm], value_text_size, " ");
}

}  // namespace

void split_angle(int16_t angle, int16_t* degrees, int16_t* minutes) {
  const int32_t whole = angle / 100;
  const int32_t magnitude = angle < 0 ? -static_cast<int32_t>(angle) : angle;
  const int32_t whole_magnitude = whole < 0 ? -whole : whole;
  *degrees = static_cast<int16_t>(whole);
  *minutes = static_cast<int16_t>((3 * (magnitude - whole_magnitude * 100)) / 5);
}

int64_t centidegrees_of(int64_t degrees, int64_t minutes) {
  const int64_t hundredths = (5 * minutes + 2) / 3;
  return degrees >= 0 ? degrees * 100 + hundredths : degrees * 100 - hundredths;
}

bool place_row_takes(int64_t latitude_centidegrees, int64_t longitude_centidegrees) {
  return in_range(latitude_centidegrees, -9000, 9000) && in_range(longitude_centidegrees, -18000, 18000);
}

void save_opening_values() { opening_values = current_settings(); }

void restore_opening_values() {
  apply_settings(opening_values);
  jd_to_calendar(julian_day);
}

void confirm_settings() {
  derive_time_step_days();
  derive_declination_bounds();
  follow_zone();
  compute_sky(dec_min, dec_max);
}

// Formats the row's text in full, then keeps what the edit buffer holds.
void format_row_edit_text(int16_t row, char* text) {
  int16_t lat_degrees, lat_minutes, lon_degrees, lon_minutes;
  char wide[value_text_size];
  switch (row) {
    case row_local_time: format_date_edit(wide, LocalDate); break;
    case row_universal_time: format_date_edit(wide, UtDate); break;
    case row_time_zone: std::snprintf(wide, value_text_size, "%d", time_zone); break;
    case row_julian_day: std::snprintf(wide, value_text_size, "%lf", julian_day); break;
    case row_place:
      split_angle(latitude, &lat_degrees, &lat_minutes);
      split_angle(longitude, &lon_degrees, &lon_minutes);
      std::snprintf(wide, value_text_size, "%d %d %d %d", lat_degrees, lat_minutes, lon_degrees, lon_minutes);
      break;
    case row_time_step: std::snprintf(wide, value_text_size, "%d", time_step_minutes); break;
    case row_view_step: std::snprintf(wide, value_text_size, "%d", view_step / 100); break;
    default: wide[0] = '\0'; break;
  }
  std::snprintf(text, edit_text_size, "%.29s", wide);
}

bool date_rows_take(int64_t minutes_since_1970) {
  const int64_t epoch = day_count(1970, 1, 1);
  const int64_t first = (day_count(first_year, 1, 1) - epoch) * 1440;
  const int64_t past_last = (day_count(last_year + 1, 1, 1) - epoch) * 1440;
  return minutes_since_1970 >= first && minutes_since_1970 < past_last;
}

void apply_row_text(int16_t row, const char* text) {
  switch (row) {
    case row_local_time: apply_date_text(text, LocalDate, true); break;
    case row_universal_time: apply_date_text(text, UtDate, false); break;
    case row_time_zone: apply_time_zone_text(text); break;
    case row_julian_day: apply_julian_day_text(text); break;
    case row_place: apply_place_text(text); break;
    case row_time_step: apply_time_step_text(text); break;
    case row_view_step: apply_view_step_text(text); break;
    default: break;
  }
}

void draw_settings_panel() {
  char values[row_count][value_text_size];
  format_row_values(values);
  draw_panel(panel_x, panel_y, 300, 240, panel_colour(3), panel_colour(4), panel_colour(2));
  setcolor(panel_colour(8));
  outtextxy(label_x, 90, "       *   I M P O S T A Z I O N I   *");
  for (int16_t row = 0; row < row_count; ++row) draw_label_value(label_x, row_y(row), row_labels[row], values[row]);
}

void settings_dialog() {
  int16_t row = 0;
  int done = 0;
  settings_dialog_open = true;
  last_scancode = 0;
  save_opening_values();
  while (!done) {
    draw_settings_panel();
    setlinestyle(solid_line, 1, 1);
    draw_frame(row, panel_colour(8));
    row = choose_row(row);
    done = run_row_action(row);
  }
  last_scancode = 0;
  setlinestyle(dotted_line, 1, 1);
  settings_dialog_open = false;
}
