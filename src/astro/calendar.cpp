#include "astro/calendar.h"

CalendarRecord UtDate;
CalendarRecord LocalDate;

double date_to_jd(int16_t, int16_t, int16_t, int16_t, int16_t) { return 0.0; }
void jd_to_calendar(double) {}
void set_date_from_clock() {}
