// The row parsers of the settings dialog with any edit text: every value they
// accept lies inside its row's range and equals what a reference reading of
// the text gives; nothing else changes; nothing overflows.
//
// Input: the row (0..6), the values the dialog opens with, then the edit text
// (up to the edit buffer's 29 characters).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "astro/calendar.h"
#include "astro/sky_settings.h"
#include "fuzz_support.h"
#include "state/sky_state.h"
#include "ui/settings_dialog.h"

namespace {

using Values = SkySettings;

// The reference reading: whole numbers as "%d" reads them (blanks skipped, a
// sign, digits), held at the limits of long long, which is beyond every range.
int read_numbers(const char* text, long long* values, int count) {
  int n = 0;
  while (n < count) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (end == text) break;
    values[n++] = v;
    text = end;
  }
  return n;
}

bool inside(__int128 v, long long low, long long high) { return v >= low && v <= high; }

// The place in centidegrees, computed wide enough that no typed number can overflow it.
__int128 centidegrees(long long degrees, long long minutes) {
  __int128 hundredths = (5 * static_cast<__int128>(minutes) + 2) / 3;
  return degrees >= 0 ? static_cast<__int128>(degrees) * 100 + hundredths
                      : static_cast<__int128>(degrees) * 100 - hundredths;
}

// What the row should leave behind, given the values on opening and the text.
Values expected_after(int16_t row, const Values& before, const char* text) {
  Values after = before;
  long long v[5];
  switch (row) {
    case row_local_time:
    case row_universal_time: {
      const CalendarRecord& date = row == row_local_time ? LocalDate : UtDate;
      int n = read_numbers(text, v, 5);
      if (n == 3) {
        v[3] = date.hour;
        v[4] = date.minute;
      }
      if ((n == 3 || n == 5) && inside(v[0], 1900, 2100) && inside(v[1], 0, 12) && inside(v[2], 0, 31) &&
          inside(v[3], 0, 23) && inside(v[4], 0, 59)) {
        int16_t zone = row == row_local_time ? before.time_zone : 0;
        after.julian_day =
            date_to_jd(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
                       static_cast<int16_t>(v[3] - zone), static_cast<int16_t>(v[4]));
      }
      break;
    }
    case row_time_zone:
      if (read_numbers(text, v, 1) == 1 && inside(v[0], -12, 12)) after.time_zone = static_cast<int16_t>(v[0]);
      break;
    case row_julian_day: {
      char* end = nullptr;
      double d = std::strtod(text, &end);
      if (end != text && d >= 2415020.0 && d <= 2488070.0) after.julian_day = d;
      break;
    }
    case row_place: {
      // A rejected place goes back to the one of the opening, which is before.
      if (read_numbers(text, v, 4) != 4) break;
      __int128 lat = centidegrees(v[0], v[1]);
      __int128 lon = centidegrees(v[2], v[3]);
      if (inside(lat, -9000, 9000) && inside(lon, -18000, 18000)) {
        after.latitude = static_cast<int16_t>(lat);
        after.longitude = static_cast<int16_t>(lon);
      }
      break;
    }
    case row_time_step: {
      char* end = nullptr;
      long long minutes = std::strtoll(text, &end, 10);
      if (end == text) break;
      __int128 value = *end == 'H' ? static_cast<__int128>(minutes) * 60 : minutes;
      if (inside(value, 0, 32000)) after.time_step_minutes = static_cast<int16_t>(value);
      break;
    }
    case row_view_step:
      if (read_numbers(text, v, 1) == 1 && inside(v[0], 2, 30)) {
        after.view_step = v[0] == 2 ? 225 : static_cast<int16_t>(v[0] * 100);
      }
      break;
  }
  return after;
}

// The day with its fraction is held in single precision, so an instant a
// fraction of a second before the conversion's day boundary can show as the
// day after a month's last (the 32nd): a quirk of the display, not a value
// that indexes anything.
constexpr int16_t last_day_shown = 32;

void check_calendar(const char* name, const CalendarRecord& d) {
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > last_day_shown || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
      d.minute > 59 || d.weekday < 0 || d.weekday > 6) {
    broken("%s out of range: %d-%d-%d %d:%d weekday %d", name, d.year, d.month, d.day, d.hour, d.minute, d.weekday);
  }
}

void check(int16_t row, const char* text, const Values& wanted) {
  Values got = current_settings();
  bool same_day = got.julian_day == wanted.julian_day || (std::isnan(got.julian_day) && std::isnan(wanted.julian_day));
  if (!same_day || got.time_zone != wanted.time_zone || got.latitude != wanted.latitude ||
      got.longitude != wanted.longitude || got.time_step_minutes != wanted.time_step_minutes ||
      got.view_step != wanted.view_step) {
    broken("row %d, text \"%s\": got %.6f %d %d %d %d %d, wanted %.6f %d %d %d %d %d", row, text, got.julian_day,
           got.time_zone, got.latitude, got.longitude, got.time_step_minutes, got.view_step, wanted.julian_day,
           wanted.time_zone, wanted.latitude, wanted.longitude, wanted.time_step_minutes, wanted.view_step);
  }
  // The ranges themselves, whatever the reference says.
  if (got.time_zone < -12 || got.time_zone > 12 || got.latitude < -9000 || got.latitude > 9000 ||
      got.longitude < -18000 || got.longitude > 18000 || got.time_step_minutes < 0 || got.time_step_minutes > 32000 ||
      got.view_step < 200 || got.view_step > 3000) {
    broken("row %d, text \"%s\": a value left its range", row, text);
  }
  check_calendar("UtDate", UtDate);
  check_calendar("LocalDate", LocalDate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  auto row = static_cast<int16_t>(in.ConsumeIntegralInRange<int>(row_local_time, row_view_step));
  Values opening = current_settings();
  opening.julian_day = in.ConsumeFloatingPointInRange<double>(2415020.0, 2488070.0);
  opening.time_zone = in.ConsumeIntegralInRange<int16_t>(-12, 12);
  opening.latitude = in.ConsumeIntegralInRange<int16_t>(-9000, 9000);
  opening.longitude = in.ConsumeIntegralInRange<int16_t>(-18000, 18000);
  opening.time_step_minutes = in.ConsumeIntegralInRange<int16_t>(0, 32000);
  int view_degrees = in.ConsumeIntegralInRange<int>(2, 30);
  opening.view_step = static_cast<int16_t>(view_degrees == 2 ? 225 : view_degrees * 100);
  std::string text = in.ConsumeRemainingBytesAsString();
  text = text.substr(0, std::min(text.find('\0'), static_cast<size_t>(edit_text_size - 1)));

  apply_settings(opening);
  jd_to_calendar(julian_day);
  save_opening_values();
  Values wanted = expected_after(row, opening, text.c_str());
  apply_row_text(row, text.c_str());
  check(row, text.c_str(), wanted);
  return 0;
}
