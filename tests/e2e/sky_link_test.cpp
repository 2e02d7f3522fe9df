// The sky of a page's address: its query read into options, the sky shown
// now written as one, and the keys both backends play.
#include "requests/sky_link/sky_link.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "backends/headless/headless.h"
#include "display/star_names.h"
#include "platform/screen.h"
#include "sky/planets.h"
#include "state/sky_state.h"

namespace {

using namespace std::string_literals;

// A refused query is checked against bad alone and an accepted one against options and ignored, so
// each case fills only the fields its outcome needs.
struct AddressCase {
  const char* name;
  const char* query;
  bool good;
  std::vector<std::string> options;       // when good
  // The refused pair after its escapes are undone: view=80,10%0A comes back with a real line break
  // at its end.
  std::string bad;                        // when not
  std::vector<std::string> ignored = {};  // the pairs that are none of the sky's options
};

TEST(SkyAddress, QueryBecomesTheOptionsOfTheCommandLine) {
  // A pair with a value turns into one --name=value string, so time=21%3A00 gives --time=21:00. A
  // flag counts only with 1, which gives the bare --plain, or with 0, which gives no option at
  // all.
  const AddressCase cases[] = {
      {"nothing", "", true, {}, ""},
      {"values and flags",
       "date=2026-12-25&time=21:00&zone=1&place=44.5,12.2&view=80,10&constellations=1&plain=1&planets=1",
       true,
       {"--date=2026-12-25", "--time=21:00", "--zone=1", "--place=44.5,12.2", "--view=80,10", "--constellations",
        "--plain", "--planets"},
       ""},
      {"escapes as a browser writes them",
       "time=21%3A00&place=33.9S%2C151.2E",
       true,
       {"--time=21:00", "--place=33.9S,151.2E"},
       ""},
      {"a blank written as +, as URLSearchParams does", "place=33.9S%2C+151.2E", true, {"--place=33.9S, 151.2E"}, ""},
      {"escapes in small letters, and a per cent sign without two digits",
       "place=33.9S%2c151.2E&view=50%&time=21%3a00",
       true,
       {"--place=33.9S,151.2E", "--view=50%", "--time=21:00"},
       ""},
      {"a flag switched off and empty pairs", "&plain=0&&constellations=1&", true, {"--constellations"}, ""},
      {"a value left empty goes on to be refused", "date=", true, {"--date="}, ""},
      {"an unknown name is ignored", "colour=red", true, {}, "", {"colour=red"}},
      {"the tags a shared link picks up are ignored",
       "fbclid=IwAR0x&date=2026-12-25&utm_source=news&gclid=Cj0&utm_medium=mail",
       true,
       {"--date=2026-12-25"},
       "",
       {"fbclid=IwAR0x", "utm_source=news", "gclid=Cj0", "utm_medium=mail"}},
      {"a flag with another value", "planets=yes", false, {}, "planets=yes"},
      {"a flag with no value", "date=2026-01-01&plain", false, {}, "plain"},
      {"a NUL in a value", "date=2026-01-01%00", false, {}, "date=2026-01-01\0"s},
      {"a line break in a value", "view=80,10%0A&plain=1", false, {}, "view=80,10\n"},
  };
  for (const AddressCase& c : cases) {
    std::vector<AddressOption> got;
    std::string bad;
    std::vector<std::string> ignored;
    // The three results are declared inside the loop, so nothing from one case can reach the next.
    const bool good = address_options(c.query, &got, &bad, &ignored);
    EXPECT_EQ(good, c.good) << c.name;
    // What got and ignored hold after a refusal is left unchecked; callers should not rely on
    // either.
    if (!good) {
      EXPECT_EQ(bad, c.bad) << c.name;
      continue;
    }
    std::vector<std::string> options;
    // The vectors are compared element by element, so the options must also keep the order the
    // pairs had in the query.
    for (const AddressOption& o : got) options.push_back(o.option);
    EXPECT_EQ(options, c.options) << c.name;
    EXPECT_EQ(ignored, c.ignored) << c.name;
  }
}

// A refused pair is shown with its control characters written as the address had them.
TEST(SkyAddress, RefusedPairIsShownWithItsControlCharactersEscaped) {
  // The s suffix keeps the NUL inside the string. A plain literal would end at it, and %00 would
  // never be put to the test.
  EXPECT_EQ(shown_pair("date=2026-01-01\0"s), "date=2026-01-01%00");
  // 0x7F is the one ASCII control character that lies above the printable ones, so a test for
  // bytes below 0x20 would miss it.
  EXPECT_EQ(shown_pair("view=80,10\n\x7F"), "view=80,10%0A%7F");
  // The accented letter is made of bytes from 0x80 up in UTF-8. They are not control characters
  // and must come through as they are.
  EXPECT_EQ(shown_pair("city=Forlì"), "city=Forlì");
}

// One state of the sky, the query it must be written as and the place row that query must lead
// back to.
struct ShownSky {
  const char* name;
  // The query carries hours and minutes only: the last number of the first case, 5, appears
  // nowhere in it.
  CalendarRecord local;
  // Latitude and longitude are in hundredths of a degree, and the longitude counts west as
  // positive. The address has east positive, so -1220 is written 12.20 and 7400 is written -74.00.
  int16_t zone, latitude, longitude;
  // Hundredths of a degree too: 18002 is written 180.02.
  int32_t azimuth, altitude;
  // bright works the other way round from the rest: 0 is what writes plain=1, and 0xFF writes
  // nothing.
  uint8_t constellations, bright, planets, names;
  bool night;
  const char* query;
  // Degrees and minutes, with the longitude's sign as the state has it: -33.90 becomes -33 54,
  // since 0.90 of a degree is 54 minutes, and 12.20 east becomes -12 12.
  const char* place_typed;  // the place row the query's place becomes
};

// The query of the sky shown, read back, gives the same instant, place and
// view and the same switches.
TEST(SkyAddress, SkyShownNowComesBackFromItsQuery) {
  const ShownSky cases[] = {
      {"the default place, bright",
       {2026, 12, 25, 21, 0, 5},
       1,
       4450,
       -1220,
       2,
       0,
       0,
       0xFF,
       0,
       0,
       false,
       "date=2026-12-25&time=21:00&zone=1&place=44.50,12.20&view=0.02,0.00",
       "44 30 -12 12"},
      {"south and west, everything on",
       {1997, 1, 5, 7, 5, 0},
       -3,
       -3390,
       7400,
       18002,
       1000,
       0xFF,
       0,
       1,
       1,
       true,
       "date=1997-01-05&time=07:05&zone=-3&place=-33.90,-74.00&view=180.02,10.00&constellations=1&plain=1&planets=1&"
       "names=1&night=1",
       "-33 54 74 0"},
  };
  for (const ShownSky& c : cases) {
    // sky_address_query takes no arguments and reads the sky from these globals, so each one must
    // be set before the call.
    LocalDate = c.local;
    time_zone = c.zone;
    latitude = c.latitude;
    longitude = c.longitude;
    view_azimuth = c.azimuth;
    view_altitude = c.altitude;
    constellations_on = c.constellations;
    bright_mode = c.bright;
    planets_on = c.planets;
    star_names_on = c.names;
    night_mode = c.night;
    const std::string query = sky_address_query();
    EXPECT_EQ(query, c.query) << c.name;

    std::vector<AddressOption> options;
    std::string bad, error;
    std::vector<std::string> ignored;
    ASSERT_TRUE(address_options(query, &options, &bad, &ignored)) << c.name;
    std::vector<std::string> args;
    for (const AddressOption& o : options) args.push_back(o.option);
    RenderOptions o;
    // The start's date is the first of January 2000, which neither case uses, so a date lost on
    // the way through the query cannot pass unseen.
    ASSERT_TRUE(parse_sky_options(args, RenderStart{2000, 1, 1, 1, 5, 200, 2, 0, 0}, &o, &error)) << error;
    EXPECT_EQ((std::vector<int>{o.year, o.month, o.day, o.hour, o.minute, o.time_zone}),
              (std::vector<int>{c.local.year, c.local.month, c.local.day, c.local.hour, c.local.minute, c.zone}))
        << c.name;
    EXPECT_EQ(o.place_text, c.place_typed) << c.name;
    EXPECT_EQ(o.azimuth, c.azimuth) << c.name;
    EXPECT_EQ(o.altitude, c.altitude) << c.name;
    EXPECT_EQ(o.constellations, c.constellations != 0) << c.name;
    EXPECT_EQ(o.plain, c.bright == 0) << c.name;
    EXPECT_EQ(o.planets, c.planets != 0) << c.name;
    EXPECT_EQ(o.names, c.names != 0) << c.name;
    EXPECT_EQ(o.night, c.night) << c.name;
  }
  // These are globals that outlive the test, and the last case leaves all three on.
  planets_on = false;
  star_names_on = false;
  night_mode = false;
}

// The page plays the key events of the --render script: the same keys, in
// the same order, as the twin reads them from the script's lines.
TEST(SkyAddress, PageKeysAreThoseOfTheRenderScript) {
  const std::vector<std::string> sky_args[] = {
      {},
      {"--date=2026-12-25", "--time=21:00", "--zone=-5", "--place=33.9S,151.2E", "--view=80,10", "--constellations",
       "--plain", "--planets"},
      {"--view=300,60"},
  };
  // The script and the key list must be built from the same start, because both lead from it to
  // the sky wanted.
  const RenderStart start{2026, 1, 15, 1, 5, 200, 2, 0, 0};
  for (const auto& args : sky_args) {
    RenderOptions o;
    std::string error;
    ASSERT_TRUE(parse_sky_options(args, start, &o, &error)) << error;
    std::vector<std::string> wanted;
    // The script is the reference here: its lines are turned into "down" and "up" entries and the
    // page's list is held against them.
    std::istringstream lines(build_render_script(o, start, "sky.png"));
    std::string verb, rest;
    // The first word is the verb and the remainder of the line its argument. std::ws also skips
    // line ends, so this reading needs an argument after every verb. Verbs not handled below add
    // no key.
    while (lines >> verb && std::getline(lines >> std::ws, rest)) {
      SetOneKey key;
      if (verb == "tap" || verb == "down" || verb == "up") {
        ASSERT_TRUE(key_for_name(rest, &key)) << rest;
        // A grey key can share its make code with another key, so the g keeps the two apart in the
        // comparison.
        const std::string code = std::to_string(key.make) + (key.grey ? "g" : "");
        // A tap passes both tests and gives a press and then a release; down and up give one entry
        // each.
        if (verb != "up") wanted.push_back("down " + code);
        if (verb != "down") wanted.push_back("up " + code);
      } else if (verb == "type") {
        // Typed text becomes a press and a release for each character. The blank and the minus
        // sign go by key names, the others by the character itself.
        for (char ch : rest) {
          ASSERT_TRUE(key_for_name(ch == ' ' ? "Space" : ch == '-' ? "Minus" : std::string(1, ch), &key)) << ch;
          wanted.push_back("down " + std::to_string(key.make));
          wanted.push_back("up " + std::to_string(key.make));
        }
      }
    }
    std::vector<std::string> got;
    for (const SkyKey& k : sky_keys(o, start)) {
      got.push_back(std::string(k.release ? "up " : "down ") + std::to_string(k.key.make) + (k.key.grey ? "g" : ""));
    }
    // The number of options, 0, 8 or 1, tells which of the three sets failed.
    EXPECT_EQ(got, wanted) << args.size() << " options";
  }
}

}  // namespace
