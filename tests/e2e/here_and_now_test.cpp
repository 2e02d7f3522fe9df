// --city and --now in whole sessions and pictures: the place and zone a city
// gives, the zone following the instant across summer time, a zone typed by
// the user, the current minute, and the answers to unknown names and a
// missing city file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>

#include "backends/headless/render.h"
#include "support/command_output.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/png_pictures.h"

namespace {

// The dialog opened, the time step set to a day, then "- OK -".
const std::string one_day_step = "tap Space\nwait 100\n" + repeat("tap Down", 5) + edit_row("1440") +
                                 repeat("tap Down", 3) + "tap Enter\nwait 100\n";

void add_city_file(ScratchDir* dir) {
  dir->add_data_files();
  dir->add_data_files({"cities.dat"});
}

// The first five fields of a state's calendar line: "Y M D H MI".
std::string clock_of(const std::string& state, const char* name) {
  std::istringstream fields(state_value(state, name));
  std::string y, m, d, h, mi;
  fields >> y >> m >> d >> h >> mi;
  return y + " " + m + " " + d + " " + h + " " + mi;
}

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct CitySessionCase {
  const char* city;
  const char* zone_file;  // its zone, for date(1) to read the clocks there
  const char* date;       // the script's "date Y M D"
  const char* zone;       // FUSO ORARIO
  const char* ut;         // the universal time of 22:00 on the place's clocks
  const char* latitude;
  bool told;  // an offset the zone row cannot hold is told once
};

// What the clocks of zone read at the state's instant, as date(1) reads the zone files.
std::string clocks_at(const char* zone, const std::string& state) {
  const long seconds = std::lround((std::stod(state_value(state, "julian_day")) - 2440587.5) * 86400.0);
  const CommandOutput date =
      command_output(std::string("TZ=':") + zone + "' date -d @" + std::to_string(seconds) + " '+%Y %-m %-d %-H %-M'");
  return date.out.substr(0, date.out.find('\n'));
}

// Start-up at 22:00 on the place's own clocks, summer time included, and the
// local time shown is the clocks' there also where the zone row cannot hold
// their offset (beyond 12 hours, or not of whole hours).
TEST(CitySession, StartsAtTwentyTwoOnThePlacesClocks) {
  const CitySessionCase cases[] = {
      {"Roma", "Europe/Rome", "2026 1 15", "1", "2026 1 15 21 0", "4189", false},
      {"Roma", "Europe/Rome", "2026 7 15", "2", "2026 7 15 20 0", "4189", false},
      {"Londra", "Europe/London", "2026 7 15", "1", "2026 7 15 21 0", "5151", false},
      {"'New York'", "America/New_York", "2026 3 7", "-5", "2026 3 8 3 0", "4071", false},
      {"'New York'", "America/New_York", "2026 3 9", "-4", "2026 3 10 2 0", "4071", false},
      {"Sydney", "Australia/Sydney", "2026 1 15", "11", "2026 1 15 11 0", "-3387", false},
      {"Sydney", "Australia/Sydney", "2026 7 15", "10", "2026 7 15 12 0", "-3387", false},
      // The eve of the change to summer time (2026-10-04 02:00) is still standard time.
      {"Sydney", "Australia/Sydney", "2026 10 3", "10", "2026 10 3 12 0", "-3387", false},
      {"Reykjavik", "Atlantic/Reykjavik", "2026 7 15", "0", "2026 7 15 22 0", "6414", false},
      {"Kolkata", "Asia/Kolkata", "2026 1 15", "6", "2026 1 15 16 30", "2256", true},
      {"Kathmandu", "Asia/Kathmandu", "2026 1 15", "6", "2026 1 15 16 15", "2770", true},
      {"\"St. John's, CA\"", "America/St_Johns", "2026 1 15", "-4", "2026 1 16 1 30", "4756", true},
      {"Auckland", "Pacific/Auckland", "2026 1 15", "12", "2026 1 15 9 0", "-3687", true},
      {"Auckland", "Pacific/Auckland", "2026 7 15", "12", "2026 7 15 10 0", "-3687", false},
      {"Apia", "Pacific/Apia", "2026 7 15", "12", "2026 7 15 9 0", "-1383", true},
      {"\"Nuku'alofa\"", "Pacific/Tongatapu", "2026 7 15", "12", "2026 7 15 9 0", "-2114", true},
  };
  for (const CitySessionCase& c : cases) {
    ScratchDir dir;
    add_city_file(&dir);
    const HeadlessRun run =
        run_headless(dir, std::string("date ") + c.date + "\n" + title_card_dismissed + "state s.txt\ntap Q\n",
                     std::string("--city ") + c.city);
    ASSERT_EQ(run.status, 0) << c.city << ": " << run.err;
    const std::string state = dir.read("s.txt");
    EXPECT_EQ(state_value(state, "time_zone"), c.zone) << c.city << " " << c.date;
    EXPECT_EQ(clock_of(state, "ut"), c.ut) << c.city << " " << c.date;
    EXPECT_EQ(clock_of(state, "local"), std::string(c.date) + " 22 0") << c.city << " " << c.date;
    EXPECT_EQ(clock_of(state, "local"), clocks_at(c.zone_file, state)) << c.city << " " << c.date;
    EXPECT_EQ(state_value(state, "latitude"), c.latitude) << c.city;
    EXPECT_EQ(count_of(run.err, "the clocks' there"), c.told ? 1 : 0) << c.city << ": " << run.err;
  }
}

// A day's Page Up across the start of summer time in New York keeps the
// local time a clock there shows; a zone typed in the dialog stays.
TEST(CitySession, ZoneFollowsTheInstantUntilTheUserTypesOne) {
  struct Case {
    const char* name;
    std::string keys;
    const char* zone;
    const char* local;
  } cases[] = {
      {"followed", one_day_step + "tap PgUp\nwait 100\n", "-4", "23 0"},
      {"zone typed",
       "tap Space\nwait 100\n" + repeat("tap Down", 2) + edit_row("-5") + repeat("tap Down", 3) + edit_row("1440") +
           repeat("tap Down", 3) + "tap Enter\nwait 100\ntap PgUp\nwait 100\n",
       "-5", "22 0"},
      {"zone typed, then ANNULLA",
       "tap Space\nwait 100\n" + repeat("tap Down", 2) + edit_row("-5") + "tap Esc\nwait 100\n" + one_day_step +
           "tap PgUp\nwait 100\n",
       "-4", "23 0"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    add_city_file(&dir);
    const HeadlessRun run = run_headless(
        dir, "date 2026 3 7\n" + title_card_dismissed + c.keys + "state s.txt\ntap Q\n", "--city 'New York, US'");
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const std::string state = dir.read("s.txt");
    EXPECT_EQ(state_value(state, "time_zone"), c.zone) << c.name;
    std::istringstream local(state_value(state, "local"));
    std::string y, m, d, h, mi;
    local >> y >> m >> d >> h >> mi;
    EXPECT_EQ(h + " " + mi, c.local) << c.name;
    EXPECT_NE(d, "7") << c.name << ": Page Up moved the day";
  }
}

// A local time typed in the dialog is read on the place's clocks: a July
// evening typed in January is on summer time; accepted as shown in a zone not
// of whole hours, it stays where it was.
TEST(CitySession, LocalTimeTypedIsReadOnThePlacesClocks) {
  struct Case {
    const char* city;
    const char* typed;  // "" leaves the row with Esc, as shown
    const char* zone;
    const char* ut;
    const char* local;
    bool skipped;  // the reading does not exist there: told, and taken an hour on
  } cases[] = {
      {"Roma", "2026 7 15 22 0", "2", "2026 7 15 20 0", "2026 7 15 22 0", false},
      {"Roma", "2026 1 20 22 0", "1", "2026 1 20 21 0", "2026 1 20 22 0", false},
      {"Kolkata", "", "6", "2026 1 15 16 30", "2026 1 15 22 0", false},
      {"Auckland", "", "12", "2026 1 15 9 0", "2026 1 15 22 0", false},
      {"Roma", "2026 3 29 2 30", "2", "2026 3 29 1 30", "2026 3 29 3 30", true},
      {"Roma", "2026 10 25 2 30", "1", "2026 10 25 1 30", "2026 10 25 2 30", false},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    add_city_file(&dir);
    const std::string row = c.typed[0] ? edit_row(c.typed) : "tap Enter\ntap Esc\n";
    const HeadlessRun run = run_headless(dir,
                                         "date 2026 1 15\n" + title_card_dismissed + "tap Space\nwait 100\n" + row +
                                             "tap Up\ntap Enter\nwait 100\nstate s.txt\ntap Q\n",
                                         std::string("--city ") + c.city);
    ASSERT_EQ(run.status, 0) << c.city << ": " << run.err;
    const std::string state = dir.read("s.txt");
    EXPECT_EQ(state_value(state, "time_zone"), c.zone) << c.city << " " << c.typed;
    EXPECT_EQ(clock_of(state, "ut"), c.ut) << c.city << " " << c.typed;
    EXPECT_EQ(clock_of(state, "local"), c.local) << c.city << " " << c.typed;
    EXPECT_EQ(count_of(run.err, "does not exist in Europe/Rome"), c.skipped ? 1 : 0) << c.typed << ": " << run.err;
  }
}

// Q saves the city's place and zone as any setting of the dialog.
TEST(CitySession, QSavesThePlaceAndZone) {
  ScratchDir dir;
  add_city_file(&dir);
  ASSERT_EQ(run_headless(dir, "date 2026 7 15\n" + title_card_dismissed + "tap Q\n", "--citta Roma").status, 0);
  const std::string ini = dir.read("vorq.ini");
  ASSERT_EQ(ini.size(), 10u);
  auto field = [&](int at) {
    return static_cast<int16_t>(static_cast<uint8_t>(ini[at]) | (static_cast<uint8_t>(ini[at + 1]) << 8));
  };
  EXPECT_EQ(field(0), -1251);
  EXPECT_EQ(field(2), 4189);
  EXPECT_EQ(field(8), 2);
}

// What the lookup tells: the namesakes (others abroad by their countries,
// never the place's own), an unknown name, a missing or damaged city file.
TEST(CitySession, NamesakesUnknownNamesAndAMissingOrDamagedCityFile) {
  struct Case {
    const char* name;
    const char* options;
    const char* city_file;  // nullptr: the generated one
    int status;
    const char* told;
  } cases[] = {
      {"namesakes in the place's own country", "--city Springfield", nullptr, 0,
       "took Springfield, US, the most populous of 8 places of that name; give 'NAME, CC'"},
      {"namesakes abroad", "--city Paris", nullptr, 0, "of 2 places of that name; others in US; give 'NAME, CC'"},
      {"unknown name", "--city Firenzze", nullptr, 2, "no city named 'Firenzze' (did you mean Firenze, IT"},
      {"no value", "--city", nullptr, 2, "--city: needs the name of a city"},
      {"missing file", "--city Roma", "", 1, "cities.dat is missing"},
      {"damaged file", "--city Roma", "VQCITY1\nxx", 1, "cities.dat is damaged"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    if (!c.city_file) dir.add_data_files({"cities.dat"});
    if (c.city_file && c.city_file[0]) dir.write("cities.dat", c.city_file);
    const HeadlessRun run = run_headless(dir, title_card_dismissed + "tap Q\n", c.options);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(count_of(run.err, "\n"), 1) << c.name << ": " << run.err;
  }
  // Without --city the program needs no city file.
  ScratchDir dir;
  dir.add_data_files();
  EXPECT_EQ(run_headless(dir, title_card_dismissed + "tap Q\n").status, 0);
}

// A city file's head: the magic, one zone and the count of cities.
std::string city_file_head(uint32_t cities) {
  std::string head = std::string("VQCITY1\n") + '\x01' + '\0' + '\x0b' + "Europe/Rome";
  for (int k = 0; k < 4; ++k) head += static_cast<char>((cities >> (8 * k)) & 0xFF);
  return head;
}

// A huge city file is refused by its size before it is read, within a limit
// of memory far below it; one whose size its count allows but the memory does
// not ends with one line and status 1, never in an abort.
TEST(CitySession, HugeCityFilesAreRefusedWithoutFillingTheMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer reserves its shadow memory up front, so no program of this build starts under "
                  "a limit of address space";
#endif
  struct Case {
    const char* name;
    std::string head;
    uint64_t size;
    const char* limit;  // prlimit's --as, bytes
    const char* told;
  } cases[] = {
      {"3 GB for ten cities", city_file_head(10), 3000000000ull, "1500000000", "cities.dat is damaged"},
      {"3 GB of no city file", "", 3000000000ull, "1500000000", "cities.dat is damaged"},
      {"a million cities in too little memory", city_file_head(1000000), 700000000ull, "400000000", "out of memory"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    dir.write("cities.dat", c.head);
    std::filesystem::resize_file(dir.file("cities.dat"), c.size);
    const auto start = std::chrono::steady_clock::now();
    const HeadlessRun run = run_headless_through(dir, title_card_dismissed + "tap Q\n",
                                                 std::string("prlimit --as=") + c.limit, "--city Roma");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, 1) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(count_of(run.err, "\n"), 1) << c.name << ": " << run.err;
    EXPECT_LT(seconds, 5.0) << c.name;
  }
}

// A script's date line and --now would each set the start: the pair is refused.
TEST(NowSession, AScriptsDateAndNowAreRefusedTogether) {
  ScratchDir dir;
  dir.add_data_files();
  const HeadlessRun run = run_headless(dir, "date 1997 1 5\n" + title_card_dismissed + "tap Q\n", "--now");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "vorq-headless: --now: the script sets its own date; give one or the other\n");
}

// The session starts at the clock's minute (UT), whatever the zone.
TEST(NowSession, StartsWithinAMinuteOfTheClock) {
  ScratchDir dir;
  add_city_file(&dir);
  for (const char* options : {"--now", "--adesso --city Sydney"}) {
    const double before = std::floor(static_cast<double>(std::time(nullptr)) / 60.0) * 60.0;
    const HeadlessRun run = run_headless(dir, title_card_dismissed + "state s.txt\ntap Q\n", options);
    const double after = static_cast<double>(std::time(nullptr));
    ASSERT_EQ(run.status, 0) << run.err;
    const double seconds = (std::stod(state_value(dir.read("s.txt"), "julian_day")) - 2440587.5) * 86400.0;
    EXPECT_GE(seconds, before - 1.0) << options;
    EXPECT_LE(seconds, after + 1.0) << options;
  }
}

constexpr const char* clock_refused =
    "--now: the clock's local time is not within 1900-01-01 00:00 to 2100-12-31 23:59";

struct FixedClockCase {
  const char* name;
  long long clock;  // seconds since 1970 UT
  const char* options;
  const char* local;  // the session's local time, "" when the clock is refused
};

// --now takes the clock's minute, its seconds dropped, up to the edges of the
// years the dialog takes, in the zone of the start (1, or the city's); a clock
// beyond them, however far, is refused in one line.
TEST(NowSession, ClockIsTakenToTheEdgesOfTheYearsAndRefusedBeyond) {
  const FixedClockCase cases[] = {
      {"59 seconds past the minute", 1784145659, "--now", "2026 7 15 21 0"},  // 20:00:59 UT
      {"the last minute of 2100", 4133977140, "--now", "2100 12 31 23 59"},   // 22:59 UT
      {"the first minute of 1900", -2208992400, "--now", "1900 1 1 0 0"},     // 1899-12-31 23:00 UT
      {"a second before the first minute", -2208992401, "--now", ""},         // 1899-12-31 22:59:59 UT
      {"the minute after the last", 4133977200, "--now", ""},                 // 2100-12-31 23:00 UT
      {"the last minute on Kolkata's clocks", 4133960940, "--now --city Kolkata", "2100 12 31 23 59"},  // 18:29 UT
      {"the year 2101 on Kolkata's clocks", 4133961000, "--now --city Kolkata", ""},  // 2100-12-31 18:30 UT
      {"the year 25115", 730000000000, "--now --city Roma", ""},
      {"before Julian Day 0", -211000000000, "--now", ""},
      {"near 2^56 seconds", 72057594037927935, "--now", ""},
  };
  for (const FixedClockCase& c : cases) {
    ScratchDir dir;
    add_city_file(&dir);
    const HeadlessRun run = run_headless_through(dir, title_card_dismissed + "state s.txt\ntap Q\n",
                                                 fixed_clock_prefix(c.clock), c.options);
    if (c.local[0]) {
      ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
      EXPECT_EQ(clock_of(dir.read("s.txt"), "local"), c.local) << c.name;
    } else {
      EXPECT_EQ(run.status, 2) << c.name;
      EXPECT_EQ(run.err, std::string("vorq: ") + clock_refused + "\n") << c.name;
      EXPECT_FALSE(dir.exists("s.txt")) << c.name;
    }
  }
}

struct EdgePictureCase {
  const char* name;
  long long clock;  // seconds since 1970 UT
  std::vector<std::string> options;
  std::vector<std::string> same_as;  // the options of the same sky by date, when pictured
  bool same_status_line;             // whether the status line is the same too
  std::string err;                   // when refused, after "vorq-headless: "
};

// The rows of a picture below the status line, as a viewer shows them.
std::vector<uint8_t> sky_below_status_line(const std::string& path) {
  const PngPicture picture = read_png(path);
  const size_t status_line_bytes = 15 * 640 * 3;
  if (!picture.error.empty() || picture.rgb.size() < status_line_bytes) return {};
  return std::vector<uint8_t>(picture.rgb.begin() + status_line_bytes, picture.rgb.end());
}

// A picture is of the instant asked, also at the edges of the years, in
// local time or, for a city, in the universal time typed for it; one the
// dialog cannot be given is refused in one line, and no picture is made.
TEST(CityRender, InstantsAtTheEdgesOfTheYearsArePicturedOrRefused) {
  const EdgePictureCase cases[] = {
      {"--now at the last minute, zone 0",
       4133980740,  // 2100-12-31 23:59 UT
       {"--now", "--zone", "0"},
       {"--date", "2100-12-31", "--time", "23:59", "--zone", "0"},
       true,
       ""},
      {"--now at the first minute of 1900 in zone 1",
       -2208988830,  // 1899-12-31 23:59:30 UT
       {"--now"},
       {"--date", "1900-01-01", "--time", "00:59"},
       true,
       ""},
      {"--now in 2101 in zone 1", 4133979000, {"--now"}, {}, false, clock_refused},  // 2100-12-31 23:30 UT
      {"--now in the year 25115", 730000000000, {"--now", "--city", "Roma"}, {}, false, clock_refused},
      {"today by a clock in 1899",
       -2208988830,
       {},
       {},
       false,
       "--date: today, by the clock, is not a date from 1900-01-01 to 2100-12-31; give --date"},
      {"Honolulu's first minute of 1900, 10:30 UT",
       1784145600,
       {"--city", "Honolulu", "--date", "1900-01-01", "--time", "00:00"},
       {"--place", "21.31,-157.86", "--zone", "0", "--date", "1900-01-01", "--time", "10:30"},
       false,
       ""},
      {"Kolkata's last quarter of an hour of 2100, 18:15 UT",
       1784145600,
       {"--city", "Kolkata", "--date", "2100-12-31", "--time", "23:45"},
       {"--place", "22.56,88.36", "--zone", "0", "--date", "2100-12-31", "--time", "18:15"},
       false,
       ""},
      {"Auckland's first minute of 1900, still 1899 in UT",
       1784145600,
       {"--city", "Auckland", "--date", "1900-01-01", "--time", "00:00"},
       {},
       false,
       "--city: 1900-01-01 00:00 in Pacific/Auckland is 1899-12-31 12:30 universal time, outside 1900-01-01 00:00 to "
       "2100-12-31 23:59"},
      {"Honolulu's last minute of 2100, already 2101 in UT",
       1784145600,
       {"--city", "Honolulu", "--date", "2100-12-31", "--time", "23:59"},
       {},
       false,
       "--city: 2100-12-31 23:59 in Pacific/Honolulu is 2101-01-01 09:59 universal time, outside 1900-01-01 00:00 to "
       "2100-12-31 23:59"},
  };
  for (const EdgePictureCase& c : cases) {
    ScratchDir dir;
    add_city_file(&dir);
    std::vector<std::string> args = {"--render", "asked.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const HeadlessRun run = run_headless_command(dir, args, fixed_clock_prefix(c.clock));
    if (c.err.empty()) {
      ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
      std::vector<std::string> dated = {"--render", "dated.png"};
      dated.insert(dated.end(), c.same_as.begin(), c.same_as.end());
      const HeadlessRun by_date = run_headless_command(dir, dated);
      ASSERT_EQ(by_date.status, 0) << c.name << ": " << by_date.err;
      if (c.same_status_line) {
        EXPECT_EQ(dir.read("asked.png"), dir.read("dated.png")) << c.name;
      } else {
        const std::vector<uint8_t> sky = sky_below_status_line(dir.file("asked.png"));
        EXPECT_FALSE(sky.empty()) << c.name;
        EXPECT_EQ(sky, sky_below_status_line(dir.file("dated.png"))) << c.name;
      }
    } else {
      EXPECT_EQ(run.status, 2) << c.name;
      EXPECT_EQ(run.err, "vorq-headless: " + c.err + "\n") << c.name;
      EXPECT_FALSE(dir.exists("asked.png")) << c.name;
    }
  }
}

// --city stands for --place and --zone with the same values: the same picture.
TEST(CityRender, PictureEqualsTheOneOfThePlaceAndZone) {
  ScratchDir dir;
  add_city_file(&dir);
  const std::string common = " --date 2026-07-15 --time 21:30 --view 180,10 --constellations";
  const HeadlessRun by_city = run_headless(dir, "", "--render city.png --city Roma" + common);
  const HeadlessRun by_place = run_headless(dir, "", "--render place.png --place 41.89,12.51 --zone 2" + common);
  ASSERT_EQ(by_city.status, 0) << by_city.err;
  ASSERT_EQ(by_place.status, 0) << by_place.err;
  EXPECT_EQ(dir.read("city.png"), dir.read("place.png"));
  const HeadlessRun both = run_headless(dir, "", "--render x.png --city Roma --zone 1");
  EXPECT_EQ(both.status, 2);
}

// The options of a picture with --city and --now, from a fixed clock.
TEST(CityRender, NowAndCityGiveTheLocalTimeAndZoneThere) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int year, month, day, hour, minute;
    int16_t zone, minutes_ahead;
  } cases[] = {
      {"Roma now", {"--city", "Roma", "--now"}, 2026, 7, 15, 22, 0, 2, 0},
      {"Kolkata now", {"--city", "Kolkata", "--now"}, 2026, 7, 16, 1, 30, 6, 30},
      {"zone 1 now", {"--now"}, 2026, 7, 15, 21, 0, 1, 0},
      {"Roma in January", {"--city", "Roma", "--date", "2026-01-15"}, 2026, 1, 15, 22, 0, 1, 0},
      {"Roma in the hour skipped",
       {"--city", "Roma", "--date", "2026-03-29", "--time", "02:30"},
       2026,
       3,
       29,
       3,
       30,
       2,
       0},
      {"Auckland in summer", {"--city", "Auckland", "--date", "2026-01-15"}, 2026, 1, 15, 22, 0, 12, -60},
      {"now with a time", {"--now", "--time", "03:00"}, 2026, 7, 15, 3, 0, 1, 0},
      {"now with a date", {"--now", "--date", "2026-01-15"}, 2026, 1, 15, 21, 0, 1, 0},
  };
  // 2026-07-15 20:00:00 UT.
  const RenderStart start{2026, 7, 15, 1, 5, 200, 2, 0, 1784145600};
  char here[4096];
  ASSERT_TRUE(getcwd(here, sizeof here));
  ASSERT_EQ(chdir(VORQ_DATA_DIR), 0);
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--render", "x.png"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RenderOptions o;
    std::string error;
    ASSERT_TRUE(parse_render_options(args, start, &o, &error)) << c.name << ": " << error;
    ASSERT_EQ(settle_city_and_now(&o, start), 0) << c.name;
    EXPECT_EQ(std::vector<int>({o.year, o.month, o.day, o.hour, o.minute}),
              std::vector<int>({c.year, c.month, c.day, c.hour, c.minute}))
        << c.name;
    EXPECT_EQ(o.time_zone, c.zone) << c.name;
    EXPECT_EQ(o.minutes_ahead, c.minutes_ahead) << c.name;
  }
  ASSERT_EQ(chdir(here), 0);
}

}  // namespace
