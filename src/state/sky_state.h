// The program-wide state: the instant, the place, the steps and the display mode.
#pragma once
#include <cstdint>

// ---- instant ----
extern double julian_day;          // days, universal time; whole numbers fall on noon UT
extern int16_t time_zone;          // whole hours added to UT to give local time, -12..12
extern int16_t time_step_minutes;  // minutes of one Page Up / Page Down step, 0..32000
extern double time_step_days;      // the same step in days, time_step_minutes / 1440
// Holds two meanings in turn within compute_sky: first the Greenwich sidereal
// time that compute_sidereal_time puts there, then the local one that the pass
// turns it into; between passes it is the local one.
extern int16_t local_sidereal_time;  // centidegrees, read as unsigned: 0..35975 Greenwich after the
                                     // sidereal-time step, 0..36000 local after the sky transform

// ---- place ----
extern int16_t latitude;   // centidegrees, north positive, -9000..9000
extern int16_t longitude;  // centidegrees, west positive, -18000..18000
extern int16_t dec_min;    // centidegrees, lowest declination transformed, -9000..9000
extern int16_t dec_max;    // centidegrees, highest declination transformed, -9000..9000

// ---- view and display ----
extern int32_t view_azimuth;       // centidegrees from north through east, 0..35999
extern int32_t view_altitude;      // centidegrees, 0..6000
extern int16_t view_step;          // centidegrees turned by Left / Right, 200..3000; Up / Down move half of it
extern uint8_t constellations_on;  // 0xFF while lines and names are faded in, else 0
extern uint8_t bright_mode;        // 0xFF bright rendering (start-up), 0x00 plain; inverted by Del

// ---- ranges of the steps ----
// What the settings dialog lets the user set, and so all that vorq.ini may hold.
constexpr int16_t longest_time_step = 32000;  // minutes
constexpr int16_t smallest_view_step = 200;   // centidegrees, 2 degrees (the dialog sets 2.25)
constexpr int16_t largest_view_step = 3000;   // centidegrees, 30 degrees

// A colour that the bright rendering shifts: base plus the bits of
// bright_mode that mask selects (0 in the plain rendering).
inline int16_t bright_colour(uint8_t mask, int16_t base) { return static_cast<int16_t>((bright_mode & mask) + base); }

// Derives dec_min and dec_max from latitude: objects whose upper culmination
// stays below about 4 degrees are left out.
void derive_declination_bounds();
// Derives time_step_days from time_step_minutes.
void derive_time_step_days();
