// The search field (C) and clicks in the headless twin: the names people use
// for each kind of object, in Italian, Latin and English, the panel they open
// as its `info` report gives it, names not known, and clicks on a star, on
// the Moon and on empty sky.
#include <gtest/gtest.h>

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
      {"URSA MAJOR", "Orsa Maggiore", "", ""},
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

}  // namespace
