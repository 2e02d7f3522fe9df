// The Italian month and weekday names of the screen's dates.
#pragma once
#include <cstdint>

// ---- names ----
extern const char* const month_names[13];   // index 1..12 ("Gen".."Dic"); 0 is "Zer"
extern const char* const weekday_names[7];  // index 0 = Sunday ("Dom") .. 6 ("Sab")

// The name of month (1..12, 0 "Zer"); a value outside 0..12 reads "???"
// instead of reading past the table.
const char* month_name(int16_t month);
// The name of weekday (0..6); a value outside reads "???".
const char* weekday_name(int16_t weekday);
