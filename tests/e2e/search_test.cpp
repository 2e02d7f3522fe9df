// The search field (C) and clicks in the headless twin: the names people use
// for each kind of object, in Italian, Latin and English, the panel they open
// as its `info` report gives it, names not known, and clicks on a star, on
// the Moon and on empty sky.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_run.h"

namespace {

// 15 January 2026 at 22:00 in Bologna, the defaults; the title card goes with Space.
std::string session_start(const std::string& date = "2026 1 15") {
  return "date " + date + "\nwait 3000\ntap Space\nwait 2500\n";
}

std::string search_for(const std::string& name) { return "tap C\nwait 100\ntype " + name + "\ntap Enter\nwait 500\n"; }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool holds_line(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& l : lines)
    if (l == wanted) return true;
  return false;
}

// The panel's lines after the script, which ends with `info info.txt` and Q.
std::vector<std::string> panel_after(const std::string& script, const std::string& options = "") {
  ScratchDir dir;
  dir.add_data_files();
  dir.add_data_files({"nomi.dat"});
  const HeadlessRun run = run_headless(dir, script + "info info.txt\ntap Esc\nwait 300\ntap Q\nwait 500\n", options);
  EXPECT_EQ(run.status, 0) << run.err;
  return lines_of(dir.read("info.txt"));
}

struct NameCase {
  const char* typed;
  const char* shown;  // the panel's name line
  const char* also;   // another line the panel holds, "" for none
  const char* options;
};

TEST(Search, TheNamesPeopleUseOpenTheirObjectsPanel) {
  const NameCase cases[] = {
      {"SIRIO", "Sirio", "stella   MAGNITUDINE -1.4", ""},
      {"SIRIUS", "Sirio", "alfa Canis Majoris   HIP 32349", ""},
      {"ALFA ORIONIS", "Betelgeuse", "COSTELLAZIONE  Orione", ""},
      {"ALF ORI", "Betelgeuse", "", ""},
      {"HIP 91262", "Vega", "", ""},
      {"61 CYG", "61 Cygni", "", ""},
      {"CASSIOPEA", "Cassiopeia", "costellazione", ""},
      {"URSA MAJOR", "Orsa Maggiore", "SEMPRE SOPRA L'ORIZZONTE", ""},
      {"UMA", "Orsa Maggiore", "", ""},
      {"BIG DIPPER", "Orsa Maggiore", "", ""},
      {"OFIUCO", "Ofiucho", "", ""},
      {"SOUTHERN CROSS", "Croce del Sud", "", ""},
      {"M42", "Nebulosa di Orione", "M42", ""},
      {"ORION NEBULA", "Nebulosa di Orione", "", ""},
      {"PLEIADES", "Pleiadi", "ammasso aperto   MAGNITUDINE 1.2", ""},
      {"PRESEPE", "Presepe", "", ""},
      {"ANDROMEDA GALAXY", "Galassia di Andromeda", "", ""},
      {"M13", "Grande Ammasso di Ercole", "", ""},
      {"GIOVE", "Giove", "disegnato con --planets", ""},
      {"JUPITER", "Giove", "", "--planets"},
      {"MOON", "Luna", "", ""},
      {"ANTARES", "Antares", "SOTTO L'ORIZZONTE", ""},
      {"STELLA POLARE", "Stella Polare", "SEMPRE SOPRA L'ORIZZONTE", ""},
  };
  for (const NameCase& c : cases) {
    const std::vector<std::string> lines = panel_after(session_start() + search_for(c.typed), c.options);
    ASSERT_GE(lines.size(), 3u) << c.typed;
    EXPECT_EQ(lines[0], "*   I N F O   *") << c.typed;
    EXPECT_EQ(lines[1], c.shown) << c.typed;
    if (c.also[0]) {
      EXPECT_TRUE(holds_line(lines, c.also)) << c.typed << ": wanted the line '" << c.also << "'";
    }
  }
}

// The panel's place and times against an independent reference: PyEphem
// 4.1.4 (Debian's python3-ephem) at Bologna (44.5 N, 12.2 E, sea level),
// 22:00 local time (UT + 1), with the US Naval Observatory's conventions
// (no atmosphere, a horizon of -0:34, the Moon's upper limb); the stars from
// its own catalogue, a constellation at the point its name is drawn at. For
// an object above the horizon the rise before the instant, the transit and
// the set after it; below, the next rise and the transit and set that follow
// it. Times within 2 minutes, places within a degree on the sky.
struct ReferenceCase {
  const char* what;
  const char* date;
  const char* typed;
  double azimuth, altitude;  // degrees
  const char* times[3];      // local "HH:MM": rise, transit, set
  const char* also;          // a line the panel holds besides, "" for none
};

// clang-format off
const ReferenceCase reference_cases[] = {
    {"a star above the horizon", "2026 1 15", "SIRIO", 159.6, 26.3, {"18:22", "23:16", "04:09"}, ""},
    {"a star far below the horizon", "2026 1 15", "ANTARES", 38.4, -68.4, {"04:53", "08:59", "13:05"}, "SOTTO L'ORIZZONTE"},
    {"a star just below, rising after midnight", "2026 1 15", "VEGA", 346.8, -5.3, {"01:31", "11:05", "20:39"}, "SOTTO L'ORIZZONTE"},
    {"a planet above the horizon", "2026 1 15", "GIOVE", 124.1, 57.8, {"16:16", "23:53", "07:31"}, ""},
    {"the Moon below the horizon", "2026 1 15", "LUNA", 2.9, -74.0, {"06:22", "10:22", "14:22"}, "satellite   ILLUMINATA 8%"},
    // The point its name is drawn at, J2000 160.11, +15.20.
    {"a constellation", "2026 1 15", "LEONE", 87.3, 19.0, {"20:07", "03:10", "10:14"}, "costellazione"},
    {"the Moon above the horizon", "2026 1 25", "LUNA", 263.7, 28.4, {"10:27", "17:33", "00:55"}, "COSTELLAZIONE  Ariete"},
};
// clang-format on

// The line that begins with a word, after the word; "" when there is none.
std::string after_word(const std::vector<std::string>& lines, const std::string& word) {
  for (const std::string& l : lines)
    if (l.rfind(word + " ", 0) == 0) return l.substr(word.size() + 1);
  return "";
}

int minutes_of_day(const std::string& hh_mm) { return std::stoi(hh_mm.substr(0, 2)) * 60 + std::stoi(hh_mm.substr(3)); }

TEST(InfoPanel, PlaceAndTimesAgreeWithTheReference) {
  const char* const words[3] = {"SORGE", "CULMINA", "TRAMONTA"};
  for (const ReferenceCase& c : reference_cases) {
    const std::vector<std::string> lines = panel_after(session_start(c.date) + search_for(c.typed));
    int azimuth = 999, altitude = 999;
    for (const std::string& l : lines) std::sscanf(l.c_str(), "AZIMUT %d   ALTEZZA %d", &azimuth, &altitude);
    // On the sky, an azimuth's error counts by the cosine of the altitude.
    EXPECT_LE(std::fabs(std::remainder(azimuth - c.azimuth, 360.0)) * std::cos(c.altitude * M_PI / 180.0), 1.0)
        << c.what << ": azimuth " << azimuth << " for " << c.azimuth;
    EXPECT_NEAR(altitude, c.altitude, 1.0) << c.what << ": altitude";
    for (int k = 0; k < 3; ++k) {
      const std::string got = after_word(lines, words[k]);
      ASSERT_EQ(got.size(), 5u) << c.what << ": no line " << words[k];
      const int off = (minutes_of_day(got) - minutes_of_day(c.times[k]) + 1440 + 720) % 1440 - 720;
      EXPECT_LE(std::abs(off), 2) << c.what << ", " << words[k] << ": wanted " << c.times[k] << ", got " << got;
    }
    if (c.also[0]) {
      EXPECT_TRUE(holds_line(lines, c.also)) << c.what << ": wanted the line '" << c.also << "'";
    }
  }
}

// A name not known leaves the field open with its message; Esc leaves, and nothing else changed.
TEST(Search, ANameNotKnownChangesNothing) {
  ScratchDir dir;
  dir.add_data_files();
  dir.add_data_files({"nomi.dat"});
  const std::string script = session_start() + "state before.txt\n" + search_for("VEGS") + "info info.txt\n" +
                             "tap Esc\nwait 300\nstate after.txt\ntap Q\nwait 500\n";
  const HeadlessRun run = run_headless(dir, script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.read("info.txt"), "") << "no panel opens";
  EXPECT_EQ(state_value(dir.read("after.txt"), "view_azimuth"), state_value(dir.read("before.txt"), "view_azimuth"));
  EXPECT_EQ(state_value(dir.read("after.txt"), "view_altitude"), state_value(dir.read("before.txt"), "view_altitude"));
}

struct ClickCase {
  const char* what;
  const char* date;
  const char* searched;
  const char* found;
  const char* options;
};

TEST(Clicks, AClickOnAnObjectOpensItsPanel) {
  const ClickCase cases[] = {
      {"a bright star", "2026 1 15", "CAPELLA", "Capella", ""},
      {"the Moon", "2026 1 25", "LUNA", "Luna", "--planets"},
  };
  for (const ClickCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    dir.add_data_files({"nomi.dat"});
    dir.add_data_files({"nomi.dat"});
    // Each click's panel is kept by its own report.
    std::string script = session_start(c.date) + search_for(c.searched) + "tap Esc\nwait 300\n";
    int n = 0;
    for (int dy = -12; dy <= 12; dy += 4)
      for (int dx = -12; dx <= 12; dx += 4, ++n)
        script += "click " + std::to_string(320 + dx) + " " + std::to_string(240 + dy) + "\nwait 300\ninfo click" +
                  std::to_string(n) + ".txt\ntap Esc\nwait 300\n";
    const HeadlessRun run = run_headless(dir, script + "tap Q\nwait 500\n", c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    bool found = false;
    for (int k = 0; k < n; ++k) {
      const std::vector<std::string> lines = lines_of(dir.read("click" + std::to_string(k) + ".txt"));
      found = found || (lines.size() > 1 && lines[1] == c.found);
    }
    EXPECT_TRUE(found) << c.what << ": no click near the centre found " << c.found;
  }
}

TEST(Clicks, AClickOnEmptySkySaysSo) {
  // The panorama's corner: nothing is drawn there to be clicked.
  const std::vector<std::string> lines = panel_after(session_start() + "click 636 476\nwait 300\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Nessun oggetto qui");
}

// A click on a screen other than the sky does nothing, then or later: each
// screen is left with a key, and the sky shows no panel until clicked again.
TEST(Clicks, AClickOffTheSkyIsDropped) {
  struct Case {
    const char* screen;
    const char* script;  // from the sky, a click on the screen and the key that leaves it
  };
  const Case cases[] = {
      {"the help panel", "tap Esc\nwait 200\nclick 320 240\nwait 200\ntap Space\nwait 300\n"},
      {"the settings dialog", "tap Space\nwait 200\nclick 320 240\nwait 200\ntap Esc\nwait 300\n"},
      {"the search field", "tap C\nwait 200\nclick 320 240\nwait 200\ntap Esc\nwait 300\n"},
  };
  ScratchDir dir;
  dir.add_data_files();
  dir.add_data_files({"nomi.dat"});
  // The title card's click comes first, before the sky is ever shown.
  std::string script = "date 2026 1 15\nwait 1000\nclick 320 240\nwait 200\ntap Space\nwait 2500\ninfo card.txt\n";
  for (size_t k = 0; k < std::size(cases); ++k)
    script += cases[k].script + ("info after" + std::to_string(k) + ".txt\n");
  script += "click 636 476\nwait 300\ninfo sky.txt\ntap Esc\nwait 300\ntap Q\nwait 500\n";
  const HeadlessRun run = run_headless(dir, script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.read("card.txt"), "") << "a click on the title card opened a panel";
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(dir.read("after" + std::to_string(k) + ".txt"), "")
        << "a click on " << cases[k].screen << " opened a panel";
  EXPECT_EQ(lines_of(dir.read("sky.txt")).size(), 2u) << "a click on the sky afterwards still opens its panel";
}

}  // namespace
