// The night's almanac against an independent reference, and the constellation
// of known stars.
//
// The reference times were computed with PyEphem 4.1.4 (Debian's
// python3-ephem, on the libastro of XEphem), set to the US Naval
// Observatory's conventions: no atmosphere (pressure 0) and a horizon of
// -0:34, the upper limb for the Sun and the Moon and the centre for the
// planets; the twilights with the Sun's centre at -6, -12 and -18 degrees.
// Times are local, rounded to the minute: "" for an event the night does not
// hold, "up" and "down" where the reference found the body always up or never
// up. The Sun and the planets must agree within a minute, the Moon within two.
#include "sky/almanac.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "astro/calendar.h"
#include "astro/followed_zone.h"
#include "sky/constellations.h"
#include "state/sky_state.h"

namespace {

struct NightCase {
  const char* name;
  int16_t latitude, longitude;  // centidegrees, west positive
  int16_t zone;                 // hours
  int16_t date[3];
  const char* sun[8];        // set, civil, nautical, astronomical dusk, astronomical, nautical, civil dawn, rise
  const char* bodies[6][3];  // the Moon, Mercury, Venus, Mars, Jupiter, Saturn: rise, transit, set
};

// clang-format off
const NightCase night_cases[] = {
    {"midsummer_42_north", 4189, -1248, 2, {2027, 6, 21}, {"06-21 20:49", "06-21 21:23", "06-21 22:07", "06-21 23:01", "06-22 03:23", "06-22 04:16", "06-22 05:01", "06-22 05:35"},
     {{"06-21 22:46", "06-22 03:35", "06-22 08:30"},
      {"06-22 06:01", "06-21 13:24", "06-21 20:40"},
      {"06-22 04:42", "06-21 12:11", "06-21 19:41"},
      {"06-21 12:02", "06-21 18:26", "06-22 00:49"},
      {"06-22 09:57", "06-21 16:56", "06-21 23:52"},
      {"06-22 02:19", "06-22 08:49", "06-21 15:23"}}},
    {"midwinter_42_north", 4189, -1248, 1, {2027, 12, 21}, {"12-21 16:42", "12-21 17:14", "12-21 17:49", "12-21 18:23", "12-22 05:54", "12-22 06:28", "12-22 07:03", "12-22 07:35"},
     {{"12-22 02:07", "12-22 07:29", "12-21 12:16"},
      {"12-22 08:11", "12-21 12:32", "12-21 16:56"},
      {"12-22 09:49", "12-21 14:30", "12-21 19:11"},
      {"12-22 09:02", "12-21 13:37", "12-21 18:11"},
      {"12-21 23:47", "12-22 05:58", "12-21 12:13"},
      {"12-21 13:08", "12-21 19:31", "12-22 01:54"}}},
    {"midnight_sun_70_north", 6965, -1896, 2, {2027, 6, 21}, {"up", "up", "up", "up", "up", "up", "up", "up"},
     {{"06-22 02:45", "06-22 03:08", "06-22 03:47"},
      {"06-22 01:18", "06-21 12:58", "06-22 00:33"},
      {"up", "06-22 11:46", "up"},
      {"06-22 10:49", "06-21 18:00", "06-22 01:09"},
      {"06-22 07:22", "06-21 16:30", "06-22 01:36"},
      {"06-22 00:50", "06-22 08:23", "06-21 15:59"}}},
    {"polar_night_70_north", 6965, -1896, 1, {2027, 12, 21}, {"down", "12-21 13:53", "12-21 15:38", "12-21 16:56", "12-22 06:29", "12-22 07:47", "12-22 09:32", "down"},
     {{"12-22 03:36", "12-22 07:02", "12-22 10:06"},
      {"down", "12-21 12:06", "down"},
      {"down", "12-21 14:04", "down"},
      {"down", "12-21 13:11", "down"},
      {"12-21 23:01", "12-22 05:32", "12-21 12:08"},
      {"12-22 11:52", "12-21 19:05", "12-22 02:15"}}},
    {"equator_at_the_equinox", 0, 7850, -5, {2027, 3, 20}, {"03-20 18:25", "03-20 18:45", "03-20 19:09", "03-20 19:33", "03-21 05:09", "03-21 05:33", "03-21 05:57", "03-21 06:18"},
     {{"03-20 17:05", "03-20 23:16", "03-21 05:28"},
      {"03-21 04:40", "03-21 10:43", "03-20 16:44"},
      {"03-21 04:03", "03-21 10:05", "03-20 16:07"},
      {"03-20 16:01", "03-20 22:02", "03-21 04:03"},
      {"03-20 15:41", "03-20 21:43", "03-21 03:44"},
      {"03-21 07:17", "03-20 13:22", "03-20 19:23"}}},
    {"southern_winter", -3387, -15121, 10, {2027, 6, 21}, {"06-21 16:54", "06-21 17:21", "06-21 17:53", "06-21 18:23", "06-22 05:31", "06-22 06:01", "06-22 06:32", "06-22 07:00"},
     {{"06-21 18:45", "06-22 02:02", "06-22 09:13"},
      {"06-22 06:59", "06-21 12:11", "06-21 17:17"},
      {"06-22 05:57", "06-22 10:57", "06-21 15:55"},
      {"06-22 11:23", "06-21 17:11", "06-21 22:58"},
      {"06-22 10:17", "06-21 15:43", "06-21 21:05"},
      {"06-22 01:54", "06-22 07:35", "06-21 13:20"}}},
    {"moon_does_not_rise", 4189, -1248, 1, {2027, 1, 17}, {"01-17 17:06", "01-17 17:37", "01-17 18:11", "01-17 18:44", "01-18 05:56", "01-18 06:29", "01-18 07:03", "01-18 07:34"},
     {{"", "01-17 19:33", "01-18 03:27"},
      {"01-18 08:19", "01-17 13:04", "01-17 17:50"},
      {"01-18 04:11", "01-18 09:03", "01-17 13:54"},
      {"01-17 20:30", "01-18 03:13", "01-18 09:57"},
      {"01-17 19:18", "01-18 02:12", "01-18 09:06"},
      {"01-18 10:49", "01-17 17:00", "01-17 23:08"}}},
};
// clang-format on

const char* const sun_events[8] = {
    "set",           "civil dusk", "nautical dusk", "astronomical dusk", "astronomical dawn",
    "nautical dawn", "civil dawn", "rise"};
const char* const body_events_named[3] = {"rise", "transit", "set"};

// Minutes of a local time "MM-DD HH:MM" of the year since the day count's origin.
long reference_minutes(int16_t year, const char* text) {
  int month = 0, day = 0, hour = 0, minute = 0;
  std::sscanf(text, "%d-%d %d:%d", &month, &day, &hour, &minute);
  return long{day_count(year, static_cast<int16_t>(month), static_cast<int16_t>(day))} * 1440 + hour * 60 + minute;
}

long event_minutes(double t) {
  LocalClock clock;
  local_clock_of(t, &clock);
  return long{day_count(clock.date.year, clock.date.month, clock.date.day)} * 1440 + clock.date.hour * 60 +
         clock.date.minute;
}

std::string shown(double t) {
  if (!event_happens(t)) return "none";
  LocalClock clock;
  local_clock_of(t, &clock);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", clock.date.month, clock.date.day, clock.date.hour,
                clock.date.minute);
  return text;
}

// One event against its reference; up and down stand for no event.
void expect_event(const std::string& what, int16_t year, const char* wanted, double got, long tolerance) {
  const std::string w = wanted;
  if (w.empty() || w == "up" || w == "down") {
    EXPECT_FALSE(event_happens(got)) << what << ": wanted none, got " << shown(got);
    return;
  }
  ASSERT_TRUE(event_happens(got)) << what << ": wanted " << w << ", got none";
  const long off = event_minutes(got) - reference_minutes(year, wanted);
  EXPECT_LE(std::labs(off), tolerance) << what << ": wanted " << w << ", got " << shown(got);
}

void set_place(const NightCase& c) {
  latitude = c.latitude;
  longitude = c.longitude;
  time_zone = c.zone;
  zone_following = false;
}

TEST(Almanac, SunAgainstTheReference) {
  for (const NightCase& c : night_cases) {
    set_place(c);
    NightWindow night;
    ASSERT_TRUE(night_of_date(c.date[0], c.date[1], c.date[2], &night)) << c.name;
    SunNight sun;
    ASSERT_TRUE(sun_night(night, &sun)) << c.name;
    const double got[8] = {
        sun.set,           sun.civil_dusk, sun.nautical_dusk, sun.astronomical_dusk, sun.astronomical_dawn,
        sun.nautical_dawn, sun.civil_dawn, sun.rise};
    for (int k = 0; k < 8; ++k)
      expect_event(std::string(c.name) + ", Sun " + sun_events[k], c.date[0], c.sun[k], got[k], 1);
    EXPECT_EQ(sun.always_up, std::string(c.sun[0]) == "up") << c.name;
    EXPECT_EQ(sun.never_up, std::string(c.sun[0]) == "down") << c.name;
  }
}

TEST(Almanac, MoonAndPlanetsAgainstTheReference) {
  for (const NightCase& c : night_cases) {
    set_place(c);
    NightWindow night;
    ASSERT_TRUE(night_of_date(c.date[0], c.date[1], c.date[2], &night)) << c.name;
    for (int b = body_moon; b < body_count; ++b) {
      RiseSet events;
      ASSERT_TRUE(body_events(b, night, &events)) << c.name;
      const char* const* wanted = c.bodies[b - body_moon];
      const double got[3] = {events.rise, events.transit, events.set};
      const long tolerance = b == body_moon ? 2 : 1;
      for (int k = 0; k < 3; ++k)
        expect_event(std::string(c.name) + ", body " + std::to_string(b) + " " + body_events_named[k], c.date[0],
                     wanted[k], got[k], tolerance);
      EXPECT_EQ(events.always_up, std::string(wanted[0]) == "up") << c.name << ", body " << b;
      EXPECT_EQ(events.never_up, std::string(wanted[0]) == "down") << c.name << ", body " << b;
    }
  }
}

// A star's transit altitude is 90 - |latitude - declination| (of date), and a
// circumpolar star is always up.
TEST(Almanac, StarTransitAndCircumpolarStar) {
  latitude = 4189;
  longitude = -1248;
  time_zone = 1;
  zone_following = false;
  NightWindow night;
  ASSERT_TRUE(night_of_date(2027, 1, 17, &night));
  RiseSet vega;
  star_events(279.2347, 38.7837, night, &vega);  // Vega, J2000
  ASSERT_TRUE(event_happens(vega.transit) && event_happens(vega.rise) && event_happens(vega.set));
  EXPECT_NEAR(vega.transit_altitude, 90.0 - (41.89 - 38.80), 0.05);
  RiseSet polaris;
  star_events(37.9546, 89.2641, night, &polaris);
  EXPECT_TRUE(polaris.always_up);
  EXPECT_FALSE(event_happens(polaris.rise) || event_happens(polaris.set));
  RiseSet canopus;
  star_events(95.9880, -52.6957, night, &canopus);
  EXPECT_TRUE(canopus.never_up);
}

// The night follows a followed zone: on the night the clocks go forward, it
// is 23 hours long.
TEST(Almanac, NightOfAFollowedZoneAcrossSummerTime) {
  ASSERT_TRUE(follow_zone_of_place("Europe/Rome"));
  NightWindow night;
  ASSERT_TRUE(night_of_date(2027, 3, 27, &night));
  zone_following = false;
  EXPECT_NEAR((night.end - night.start) * 24.0, 23.0, 1e-6);
  EXPECT_NEAR(night.start, date_to_jd(2027, 3, 27, 11, 0), 1e-6);
}

struct StarCase {
  const char* name;
  double right_ascension, declination;  // degrees, J2000
  const char* constellation;
};

// Stars of known constellation (the IAU's), among them stars close to a
// boundary, and the poles.
const StarCase star_cases[] = {
    {"Sirius", 101.2872, -16.7161, "CMa"},
    {"Canopus", 95.9880, -52.6957, "Car"},
    {"Arcturus", 213.9153, 19.1824, "Boo"},
    {"Vega", 279.2347, 38.7837, "Lyr"},
    {"Capella", 79.1723, 45.9980, "Aur"},
    {"Rigel", 78.6345, -8.2016, "Ori"},
    {"Betelgeuse", 88.7929, 7.4071, "Ori"},
    {"Aldebaran", 68.9802, 16.5093, "Tau"},
    {"Antares", 247.3519, -26.4320, "Sco"},
    {"Spica", 201.2983, -11.1613, "Vir"},
    {"Deneb", 310.3580, 45.2803, "Cyg"},
    {"Fomalhaut", 344.4127, -29.6222, "PsA"},
    {"Polaris", 37.9546, 89.2641, "UMi"},
    {"Acrux", 186.6496, -63.0991, "Cru"},
    {"Alpheratz", 2.0969, 29.0904, "And"},
    {"Mira", 34.8366, -2.9776, "Cet"},
    {"Algol", 47.0422, 40.9556, "Per"},
    {"Rasalhague", 263.7336, 12.5600, "Oph"},
    {"Unukalhai", 236.0670, 6.4256, "Ser"},
    {"Alphard", 141.8968, -8.6586, "Hya"},
    {"Sigma Octantis", 317.1951, -88.9565, "Oct"},
    {"south pole", 0.0, -90.0, "Oct"},
    {"north pole", 0.0, 90.0, "UMi"},
    {"Thuban", 211.0973, 64.3759, "Dra"},
};

TEST(Constellations, KnownStars) {
  for (const StarCase& c : star_cases)
    EXPECT_STREQ(constellation_abbreviation(c.right_ascension, c.declination), c.constellation) << c.name;
}

}  // namespace
