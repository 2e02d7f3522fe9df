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

TEST(CitySession, UnknownNamesAndAMissingOrDamagedCityFile) {
  struct Case {
    const char* name;
    const char* options;
    const char* city_file;  // nullptr: the generated one
    int status;
    const char* told;
  } cases[] = {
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
