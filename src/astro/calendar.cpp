#include "astro/calendar.h"

#include "platform/dos.h"
#include "state/numbers.h"
#include "state/sky_state.h"

CalendarRecord UtDate;
CalendarRecord LocalDate;
int16_t zone_extra_minutes = 0;

namespace {

// Single-precision constants of the conversions; all three are exact as floats.
constexpr float minutes_per_day = 1440.0f;
constexpr float hours_per_day = 24.0f;
// Julian Day of the count's day 0 at midnight: Meeus's
// INT(365.25 (Y + 4716)) - 1524.5 is INT(365.25 Y) + 1722519 - 1524.5.
constexpr float day_count_offset = static_cast<float>(day_count_epoch) + 0.5f;
constexpr int32_t day_count_day_number = static_cast<int32_t>(day_count_offset + 0.5f);  // the count's day 0

// Adding a little more than a half day moves the day boundary to midnight and makes an
// instant built from a whole minute come back as that same minute despite rounding.
constexpr double midnight_and_rounding = 0.5003;

constexpr int32_t last_julian_key = 15821014;        // 4 October 1582 as yyyymmdd
constexpr int32_t last_julian_day_number = 2299160;  // 4 October 1582

// Whole days of the months before month (3..14, counting from March), as
// INT(30.6001 (M + 1)) of Meeus, who writes 30.6001 rather than 30.6 so that
// a product meant to be whole is never rounded down a day.
int32_t month_days(int32_t month_plus_one) { return static_cast<int32_t>((int64_t{306001} * month_plus_one) / 10000); }

struct DayDate {
  int16_t year;
  int16_t month;
  float day_with_fraction;
};

// Turns a whole day number and a fraction of a day into year, month and day,
// by the steps of Meeus, chapter 7, in whole numbers: alpha =
// INT((Z - 1867216.25) / 36524.25) becomes (4 Z - 7468865) / 146097 (all four
// times larger), C = INT((B - 122.1) / 365.25) becomes (20 B - 2442) / 7305,
// and E = INT((B - D) / 30.6001) becomes 10000 (B - D) / 306001.
// The products are formed in 64 bits so that no day number can overflow them.
DayDate day_number_to_date(int32_t z, float f) {
  int64_t k = int64_t{z} + 1524;
  if (z > last_julian_day_number) {
    int64_t alpha = (4 * int64_t{z} - 7468865) / 146097;
    k = z + alpha - quarter(alpha) + 1525;
  }
  int64_t yy = (20 * k - 2442) / 7305;
  int32_t r = static_cast<int32_t>(k - quarter(1461 * yy));
  int32_t e = (10000 * r) / 306001;
  DayDate date;
  date.day_with_fraction = static_cast<float>(static_cast<double>(r - month_days(e)) + static_cast<double>(f));
  int32_t month = e - 1;
  if (month > 12) month -= 12;
  int64_t year = yy - 4715;
  if (month > 2) year -= 1;
  date.year = static_cast<int16_t>(year);
  date.month = static_cast<int16_t>(month);
  return date;
}

// The fraction of the day after its whole part, stored as a single.
float day_fraction(double jd, int32_t whole) { return static_cast<float>(jd - whole); }

double time_zone_days() { return time_zone / static_cast<double>(hours_per_day); }

int16_t weekday_of(int64_t day_number) { return static_cast<int16_t>(day_number % 7); }

// Near a month's end a local date one day away may lie in another month or year,
// so it is converted again from the shifted Julian Day.
void local_date_full(double jd1) {
  double jd2 = jd1 + time_zone_days();
  int32_t z2 = truncate_to_int32(jd2);
  DayDate local = day_number_to_date(z2, day_fraction(jd2, z2));
  LocalDate.year = local.year;
  LocalDate.month = local.month;
  LocalDate.day = truncate_to_int16(local.day_with_fraction);
  if (LocalDate.hour < 0) LocalDate.hour = static_cast<int16_t>(LocalDate.hour + 24);
  if (LocalDate.hour > 23) LocalDate.hour = static_cast<int16_t>(LocalDate.hour - 24);
}

// On days 2..27 a shift of one day stays inside the month.
void local_date_short() {
  if (LocalDate.hour < 0) {
    LocalDate.hour = static_cast<int16_t>(LocalDate.hour + 24);
    LocalDate.day = static_cast<int16_t>(LocalDate.day - 1);
  }
  if (LocalDate.hour > 23) {
    LocalDate.hour = static_cast<int16_t>(LocalDate.hour - 24);
    LocalDate.day = static_cast<int16_t>(LocalDate.day + 1);
  }
}

// The fields of the instant jd1 (jd plus midnight_and_rounding) read as UT.
CalendarRecord calendar_of(double jd1) {
  const int32_t z = truncate_to_int32(jd1);
  const DayDate date = day_number_to_date(z, day_fraction(jd1, z));
  CalendarRecord r{};
  r.weekday = weekday_of(int64_t{z} + 1);
  r.year = date.year;
  r.month = date.month;
  r.day = truncate_to_int16(date.day_with_fraction);
  const int16_t minutes =
      truncate_to_int16((static_cast<double>(date.day_with_fraction) - r.day) * static_cast<double>(minutes_per_day));
  r.hour = static_cast<int16_t>(minutes / 60);
  r.minute = static_cast<int16_t>(minutes - 60 * r.hour);
  return r;
}

bool local_hour_inside_day() { return LocalDate.hour > 0 && LocalDate.hour < 24; }
bool near_month_boundary() { return UtDate.day <= 1 || UtDate.day >= 28; }

}  // namespace

int32_t gregorian_correction(int32_t year) {
  int32_t a = year / 100;
  return 2 - a + quarter(a);
}

int32_t day_count(int16_t year, int16_t month, int16_t day) {
  int32_t y = year;
  int32_t m = month;
  if (m < 3) {
    y -= 1;
    m += 12;
  }
  int32_t b = 0;
  int32_t key = 10000 * y + 100 * m + day;
  if (key > last_julian_key) b = gregorian_correction(y);
  return quarter(1461 * y) + (b + day) + month_days(m + 1);
}

void date_of_day_count(int32_t count, int16_t* year, int16_t* month, int16_t* day) {
  DayDate date = day_number_to_date(count + day_count_day_number, 0.0f);
  *year = date.year;
  *month = date.month;
  *day = truncate_to_int16(date.day_with_fraction);
}

int16_t days_in_month(int16_t year, int16_t month) {
  bool december = month == 12;
  int16_t next_year = static_cast<int16_t>(december ? year + 1 : year);
  int16_t next_month = static_cast<int16_t>(december ? 1 : month + 1);
  return static_cast<int16_t>(day_count(next_year, next_month, 1) - day_count(year, month, 1));
}

double date_to_jd(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute) {
  int32_t whole = day_count(year, month, day);
  int32_t clock_minutes = hour * 60 + minute;
  return static_cast<double>(whole) + static_cast<double>(day_count_offset) +
         clock_minutes / static_cast<double>(minutes_per_day);
}

void jd_to_calendar(double jd) {
  double jd1 = jd + midnight_and_rounding;
  UtDate = calendar_of(jd1);
  LocalDate.weekday = weekday_of(truncate_to_int32(jd1 + 1.0 + time_zone_days()));

  LocalDate.year = UtDate.year;
  LocalDate.month = UtDate.month;
  LocalDate.day = UtDate.day;
  LocalDate.hour = static_cast<int16_t>(UtDate.hour + time_zone);
  LocalDate.minute = UtDate.minute;
  if (!local_hour_inside_day() && near_month_boundary()) {
    local_date_full(jd1);
  } else {
    local_date_short();
  }
  // A followed zone's clocks, where the zone row cannot hold their offset.
  if (zone_extra_minutes != 0)
    LocalDate = calendar_of(jd1 + (time_zone * 60 + zone_extra_minutes) / static_cast<double>(minutes_per_day));
}

void set_date_from_clock() {
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  dos_get_date(&year, &month, &day);
  julian_day = date_to_jd(year, month, day, 22, 0) - time_zone_days();
  jd_to_calendar(julian_day);
}
