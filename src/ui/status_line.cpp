#include "ui/status_line.h"

#include <cstdio>

#include "astro/calendar.h"
#include "platform/graphics.h"
#include "state/sky_state.h"
#include "ui/date_names.h"

namespace {

constexpr int status_text_size = 40;

// The status line moves up two slots while the bright mode is on.
int16_t status_colour() { return bright_colour(2, 6); }

void format_date_line(char* text, const char* prefix, const CalendarRecord& date) {
  // Cuts the line at 39 characters plus the terminating zero, so long names stay within the
  // caller's buffer.
  std::snprintf(text, status_text_size, "%s  %d %s %d %s %02d:%02d", prefix, date.year, month_name(date.month),
                date.day, weekday_name(date.weekday), date.hour, date.minute);
}

}  // namespace

void draw_status_line() {
  char universal[status_text_size];
  char local[status_text_size];
  format_date_line(universal, "T.U.", UtDate);
  format_date_line(local, "T.L.", LocalDate);
  setcolor(status_colour());
  outtextxy(5, 5, local);
  outtextxy(480, 5, universal);
}
