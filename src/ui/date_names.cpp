/*
 * Looks up Italian month and weekday abbreviations in two fixed tables; the range check comes
 * before the indexing, so month 13 or weekday -1 yields the placeholder text.
 */
#include "ui/date_names.h"

const char* const month_names[13] = {"Zer", "Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                     "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
const char* const weekday_names[7] = {"Dom", "Lun", "Mar", "Mer", "Gio", "Ven", "Sab"};

namespace {

constexpr const char* unknown_name = "???";

}  // namespace

const char* month_name(int16_t month) { return month >= 0 && month <= 12 ? month_names[month] : unknown_name; }

const char* weekday_name(int16_t weekday) {
  return weekday >= 0 && weekday <= 6 ? weekday_names[weekday] : unknown_name;
}
