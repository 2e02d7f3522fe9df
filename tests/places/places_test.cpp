// Places by city name: name folding, the lookup in the generated city file,
// the file's damage checks, and the zone offsets taken from the system's zone files.
#include "requests/places/places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "astro/calendar.h"
#include "astro/followed_zone.h"
#include "state/name_folding.h"
#include "state/sky_state.h"
#include "support/command_output.h"
#include "support/generated_files.h"
#include "support/headless_run.h"
#include "support/small_city_file.h"
#include "ui/settings_dialog.h"

namespace {

const CityFile& generated_cities() {
  static CityFile file = [] {
    std::ifstream in(std::string(VORQ_DATA_DIR) + "/" + city_file_name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    CityFile f;
    std::string reason;
    EXPECT_TRUE(read_city_file(bytes.str(), &f, &reason)) << reason;
    return f;
  }();
  return file;
}

TEST(NameFolding, CaseAccentsHyphensAndApostrophesAreLeftOut) {
  struct Case {
    const char* name;
    const char* folded;
  } cases[] = {
      {"München", "munchen"},     {"ZÜRICH", "zurich"},
      {"Straße", "strasse"},      {"Saint-Étienne", "saint etienne"},
      {"St. John's", "st johns"}, {"  Monaco   di Baviera ", "monaco di baviera"},
      {"Łódź", "lodz"},           {"Reykjavík", "reykjavik"},
      {"Bucureşti", "bucuresti"}, {"București", "bucuresti"},
      {"Москва", "москва"},       {"\xff", "\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(fold_name(c.name), c.folded) << "wanted for " << c.name;
}

// Names as they come from other keyboards, pages and systems: decomposed
// accents, direction marks and zero-width spaces pasted along, typographic
// apostrophes, letters of Latin Extended Additional and of other scripts.
TEST(NameFolding, UnicodeFoldsAsPeopleSeeTheName) {
  struct Case {
    const char* what;
    const char* name;
    const char* folded;
  } cases[] = {
      {"combining diaeresis", "Zu\u0308rich", "zurich"},
      {"combining marks of two", "Ha\u0300 No\u0323\u0302i", "ha noi"},
      {"precomposed Vietnamese", "Hà Nội", "ha noi"},
      {"leading right-to-left mark", "\u200FRoma", "roma"},
      {"zero-width space inside", "Ro\u200Bma", "roma"},
      {"soft hyphen", "Mün\u00ADchen", "munchen"},
      {"byte order mark", "\uFEFFVega", "vega"},
      {"typographic apostrophe", "Côte d\u2019Ivoire", "cote divoire"},
      {"mark after a blank", "Monaco \u0301di Baviera", "monaco di baviera"},
      {"Latin Extended-B", "Ǎ Ș Ơ", "a s o"},
      {"capital sharp s", "GROẞ", "gross"},
      {"Greek with breathing and accents", "Ἀθῆναι", "αθηναι"},
      {"Cyrillic capitals and short i", "МОСКВА Йошкар-Ола", "москва иошкар ола"},
      {"Devanagari nukta", "\u0921\u093C", "\u0921"},
      {"Hangul syllables stay whole", "서울", "서울"},
  };
  for (const Case& c : cases) EXPECT_EQ(fold_name(c.name), c.folded) << c.what << ": wanted for " << c.name;
}

struct LookupCase {
  const char* query;
  const char* name;  // the GeoNames name of the place found
  const char* country;
  const char* zone;
  int namesakes;       // other places of the name
  const char* others;  // their countries besides the place's own, "" for none
};

// Italian names, local names, names without their accents, and namesakes
// with and without a country.
TEST(CityLookup, NamesInItalianLocalOrPlainFindTheirPlace) {
  const LookupCase cases[] = {
      {"Roma", "Rome", "IT", "Europe/Rome", 0, ""},
      {"rome", "Rome", "IT", "Europe/Rome", -1, ""},
      {"Firenze", "Florence", "IT", "Europe/Rome", 0, ""},
      {"Londra", "London", "GB", "Europe/London", -1, ""},
      {"Monaco di Baviera", "Munich", "DE", "Europe/Berlin", 0, ""},
      {"München", "Munich", "DE", "Europe/Berlin", 0, ""},
      {"munchen", "Munich", "DE", "Europe/Berlin", 0, ""},
      {"Zürich", "Zürich", "CH", "Europe/Zurich", 0, ""},
      {"zurich", "Zürich", "CH", "Europe/Zurich", 0, ""},
      {"Reykjavik", "Reykjavík", "IS", "Atlantic/Reykjavik", 0, ""},
      {"Parigi", "Paris", "FR", "Europe/Paris", 0, ""},
      {"Paris", "Paris", "FR", "Europe/Paris", 1, "US"},
      {"Paris, US", "Paris", "US", "America/Chicago", 0, ""},
      {"paris,fr", "Paris", "FR", "Europe/Paris", 0, ""},
      {"Kolkata", "Kolkata", "IN", "Asia/Kolkata", 0, ""},
      {"Kathmandu", "Kathmandu", "NP", "Asia/Kathmandu", 0, ""},
      {"Springfield", "Springfield", "US", "America/Chicago", 7, ""},
      {"St. John's, CA", "St. John's", "CA", "America/St_Johns", 0, ""},
      // The Italian names in common use beyond the catalogue's preferred ones.
      {"Francoforte", "Frankfurt am Main", "DE", "Europe/Berlin", -1, ""},
      {"Tokio", "Tokyo", "JP", "Asia/Tokyo", -1, ""},
      {"Bombay", "Mumbai", "IN", "Asia/Kolkata", -1, ""},
      {"Nuova Delhi", "New Delhi", "IN", "Asia/Kolkata", -1, ""},
      {"L’Avana", "Havana", "CU", "America/Havana", -1, ""},
      {"Citta\u0300 del Messico", "Mexico City", "MX", "America/Mexico_City", -1, ""},
      {"Pechino", "Beijing", "CN", "Asia/Shanghai", -1, ""},
  };
  const CityFile& file = generated_cities();
  for (const LookupCase& c : cases) {
    CityMatch match;
    std::vector<std::string> near;
    ASSERT_EQ(find_city(file, c.query, &match, &near), CityAnswer::found) << c.query;
    EXPECT_EQ(match.city->name, c.name) << c.query;
    EXPECT_STREQ(match.city->country, c.country) << c.query;
    EXPECT_EQ(file.zones[match.city->zone], c.zone) << c.query;
    if (c.namesakes >= 0) {
      EXPECT_EQ(match.namesakes, c.namesakes) << c.query;
      std::string others;
      for (const std::string& country : match.other_countries) others += (others.empty() ? "" : ", ") + country;
      EXPECT_EQ(others, c.others) << c.query;
    }
  }
}

// A hand-written Italian name must be one of its place's GeoNames names.
TEST(CityFileGenerator, ItalianNamesNotOfTheirPlaceStopIt) {
  struct Fault {
    const char* what;
    const char* table;
  } faults[] = {
      {"a name not among the place's", "2925533\tFrancoforte sul Reno\tFrankfurt am Main\n"},
      {"an id that names no place", "999999999\tTokio\tTokyo\n"},
      {"a row short of a field", "2925533\tFrancoforte\n"},
  };
  for (const Fault& f : faults) {
    ScratchDir dir;
    dir.write("italian.txt", f.table);
    const std::string command =
        generator_path("make_cities") +
        " /usr/share/libtimezonemap/ui/cities15000.txt /usr/share/libtimezonemap/ui/countryInfo.txt"
        " /usr/share/locale /usr/share/zoneinfo/tzdata.zi " +
        dir.file("italian.txt") + " " + dir.file("out.dat");
    EXPECT_FALSE(run_generator(command)) << f.what;
    EXPECT_FALSE(dir.exists("out.dat")) << f.what;
  }
}

TEST(CityLookup, UnknownNamesGetUpToFiveNearSpellings) {
  const CityFile& file = generated_cities();
  CityMatch match;
  std::vector<std::string> near;
  EXPECT_EQ(find_city(file, "Firenzze", &match, &near), CityAnswer::unknown);
  ASSERT_FALSE(near.empty());
  EXPECT_EQ(near[0], "Firenze, IT");
  EXPECT_LE(near.size(), 5u);
  EXPECT_EQ(find_city(file, "Paris, IT", &match, &near), CityAnswer::unknown);
  EXPECT_EQ(find_city(file, "", &match, &near), CityAnswer::unknown);
  EXPECT_EQ(find_city(file, "qqqqqqqqqqqq", &match, &near), CityAnswer::unknown);
  EXPECT_TRUE(near.empty());
}

TEST(CityFileReading, WholeFilesComeBackAndDamagedOnesAreRefused) {
  const std::string bytes = city_file_bytes(small_city_file());
  CityFile back;
  std::string reason;
  ASSERT_TRUE(read_city_file(bytes, &back, &reason)) << reason;
  ASSERT_EQ(back.cities.size(), 1u);
  EXPECT_EQ(back.cities[0].italian_name, "Roma");
  EXPECT_EQ(back.cities[0].longitude, -1251);

  // The count of cities stands after the magic, the zone count and "Europe/Rome".
  std::string huge_count = bytes;
  huge_count.replace(8 + 2 + 1 + 11, 4, "\xff\xff\xff\x0f");
  CityFile bad_zone = small_city_file();
  bad_zone.cities[0].zone = 1;
  CityFile bad_latitude = small_city_file();
  bad_latitude.cities[0].latitude = 9001;
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a city file", "VQCITY0\n" + bytes.substr(8)},
      {"cut by one byte", bytes.substr(0, bytes.size() - 1)},
      {"a byte too many", bytes + "x"},
      {"a count of cities past its bytes", huge_count},
      {"zone number past the zones", city_file_bytes(bad_zone)},
      {"latitude past the pole", city_file_bytes(bad_latitude)},
  };
  for (const Case& c : cases) EXPECT_FALSE(read_city_file(c.bytes, &back, &reason)) << c.name;
}

// The place row's text, typed into the row, gives back the centidegrees of
// the place, also just east of Greenwich or south of the equator, where the
// row takes no minus on zero degrees; there a few values (-0.50) cannot be
// typed at all, and the nearest one comes instead.
TEST(PlaceRowText, TypedIntoThePlaceRowGivesThePlaceBack) {
  const struct {
    int16_t latitude, longitude;
  } cases[] = {{4189, -1251}, {5151, 13}, {-3387, -15121}, {4885, -235}, {-50, -90}, {6415, 2190}};
  for (const auto& c : cases) {
    const std::string text = place_row_text(c.latitude, c.longitude);
    latitude = longitude = 0;
    apply_row_text(row_place, text.c_str());
    EXPECT_NEAR(latitude, c.latitude, c.latitude == -50 ? 1 : 0) << text;
    EXPECT_NEAR(longitude, c.longitude, c.longitude == -90 ? 1 : 0) << text;
  }
}

struct OffsetCase {
  const char* zone;
  int16_t year, month, day, hour, minute;  // local clock reading
  int16_t offset_minutes;
  int16_t shown_zone;  // the zone row's whole hours
};

// The offset in force at a local clock reading, summer time included, from
// the system's zone files; the zone row shows the nearest whole hour.
TEST(ZoneOffsets, SummerTimeAndZonesNotOfWholeHours) {
  const OffsetCase cases[] = {
      {"Europe/Rome", 2026, 1, 15, 22, 0, 60, 1},          {"Europe/Rome", 2026, 7, 15, 22, 0, 120, 2},
      {"Europe/London", 2026, 1, 15, 22, 0, 0, 0},         {"Europe/London", 2026, 7, 15, 22, 0, 60, 1},
      {"America/New_York", 2026, 3, 7, 22, 0, -300, -5},   {"America/New_York", 2026, 3, 8, 22, 0, -240, -4},
      {"Australia/Sydney", 2026, 1, 15, 22, 0, 660, 11},   {"Australia/Sydney", 2026, 7, 15, 22, 0, 600, 10},
      {"Atlantic/Reykjavik", 2026, 7, 15, 22, 0, 0, 0},    {"Asia/Kolkata", 2026, 1, 15, 22, 0, 330, 6},
      {"Asia/Kathmandu", 2026, 1, 15, 22, 0, 345, 6},      {"America/St_Johns", 2026, 1, 15, 22, 0, -210, -4},
      {"America/St_Johns", 2026, 7, 15, 22, 0, -150, -3},  {"Asia/Kathmandu", 1910, 1, 1, 22, 0, 341, 6},
      {"Pacific/Kiritimati", 2026, 1, 15, 22, 0, 840, 12},
  };
  for (const OffsetCase& c : cases) {
    double jd = 0.0;
    ASSERT_EQ(local_time_in_zone(c.zone, c.year, c.month, c.day, c.hour, c.minute, &jd), 1) << c.zone;
    int16_t minutes = 0;
    ASSERT_EQ(zone_minutes_at(c.zone, jd, &minutes), 1) << c.zone;
    EXPECT_EQ(minutes, c.offset_minutes) << c.zone << " " << c.year << "-" << c.month;
    EXPECT_EQ(whole_hours_of(minutes), c.shown_zone) << c.zone << " " << c.year << "-" << c.month;
    EXPECT_DOUBLE_EQ(jd, date_to_jd(c.year, c.month, c.day, c.hour, c.minute) - c.offset_minutes / 1440.0) << c.zone;
  }
  int16_t minutes = 0;
  EXPECT_EQ(zone_minutes_at("Europe/Nowhere", 2461000.5, &minutes), 0);
  EXPECT_EQ(zone_minutes_at("../../etc/passwd", 2461000.5, &minutes), 0);
  EXPECT_EQ(zone_minutes_at("Europe/../Asia/Tokyo", 2461000.5, &minutes), 0);
  EXPECT_EQ(zone_minutes_at("Europe/./Rome", 2461000.5, &minutes), 0);
}

// A zone folder of its own (TZDIR) for one test, put back as it was afterwards.
class ZoneFolder {
 public:
  ZoneFolder() {
    const char* old = std::getenv("TZDIR");
    had_old_ = old != nullptr;
    if (old) old_ = old;
    char pattern[] = "/tmp/vorq-zones-XXXXXX";
    path_ = mkdtemp(pattern);
    setenv("TZDIR", path_.c_str(), 1);
  }
  ~ZoneFolder() {
    if (had_old_) {
      setenv("TZDIR", old_.c_str(), 1);
    } else {
      unsetenv("TZDIR");
    }
    std::filesystem::remove_all(path_);
  }
  ZoneFolder(const ZoneFolder&) = delete;
  ZoneFolder& operator=(const ZoneFolder&) = delete;
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
  }
  void make_folder(const std::string& name) const { mkdir((path_ + "/" + name).c_str(), 0755); }

 private:
  std::string path_;
  std::string old_;
  bool had_old_ = false;
};

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A zone file that the C library would take for universal time (empty, cut
// short, a folder, not a zone file) is no zone; a whole one is read as usual.
TEST(ZoneOffsets, DamagedZoneFilesAreRefused) {
  const std::string rome = file_bytes("/usr/share/zoneinfo/Europe/Rome");
  ASSERT_GT(rome.size(), 200u);
  ZoneFolder folder;
  folder.make_folder("Test");
  struct Case {
    const char* what;
    const char* zone;
    std::string bytes;  // "" with folder: a folder of that name
    bool folder;
    int known;
  } cases[] = {
      {"whole", "Test/Whole", rome, false, 1},
      {"empty", "Test/Empty", "", false, 0},
      {"cut to 30 bytes", "Test/Thirty", rome.substr(0, 30), false, 0},
      {"cut in the first block", "Test/FirstBlock", rome.substr(0, 100), false, 0},
      {"cut in the second block", "Test/SecondBlock", rome.substr(0, rome.size() - 200), false, 0},
      {"not a zone file", "Test/Text", "Europe/Rome is here\n" + std::string(100, 'x'), false, 0},
      {"a folder", "Test/Folder", "", true, 0},
  };
  for (const Case& c : cases) {
    if (c.folder) {
      folder.make_folder(std::string(c.zone));
    } else {
      folder.write(c.zone, c.bytes);
    }
    int16_t minutes = -1;
    EXPECT_EQ(zone_minutes_at(c.zone, 2461056.5, &minutes), c.known) << c.what;
    if (c.known) {
      EXPECT_EQ(minutes, 60) << c.what;
    }
  }
}

// A zone's lookup leaves the caller's TZ as it found it, set or not.
TEST(ZoneOffsets, TheCallersTimeZoneIsPutBack) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  for (const char* caller : {"America/Chicago", ":Asia/Tokyo", static_cast<const char*>(nullptr)}) {
    if (caller) {
      setenv("TZ", caller, 1);
    } else {
      unsetenv("TZ");
    }
    for (const char* zone : {"Europe/Rome", "Europe/Nowhere"}) {
      int16_t minutes = 0;
      zone_minutes_at(zone, 2461056.5, &minutes);
      const char* now = std::getenv("TZ");
      if (caller) {
        EXPECT_STREQ(now, caller) << "after " << zone;
      } else {
        EXPECT_EQ(now, nullptr) << "after " << zone << ": " << now;
      }
    }
  }
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
}

// The offsets of a sample of the city file's zones agree with those date(1)
// reads from the same zone files.
TEST(ZoneOffsets, AgreeWithDateForASampleOfCities) {
  const CityFile& file = generated_cities();
  const double instants[] = {2461056.5, 2461237.5};  // 2026-01-15 and 2026-07-15, 00:00 UT
  for (size_t i = 0; i < file.cities.size(); i += 997) {
    const std::string& zone = file.zones[file.cities[i].zone];
    for (double jd : instants) {
      const long seconds = std::lround((jd - 2440587.5) * 86400.0);
      const std::string command = "TZ=':" + zone + "' date -d @" + std::to_string(seconds) + " +%z";
      const CommandOutput date = command_output(command);
      ASSERT_EQ(date.status, 0) << command;
      const int hhmm = std::atoi(date.out.c_str());
      const int wanted = (hhmm / 100) * 60 + (hhmm % 100);
      int16_t minutes = 0;
      ASSERT_EQ(zone_minutes_at(zone.c_str(), jd, &minutes), 1) << zone;
      EXPECT_EQ(minutes, wanted) << zone << " at " << jd;
    }
  }
}

}  // namespace
