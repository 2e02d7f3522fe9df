// Whole sessions of vorq-headless: start-up checks, the title card, held keys, shutdown.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "support/headless_run.h"
#include "support/key_scripts.h"

namespace {

namespace fs = std::filesystem;

const std::string missing_data_line = "Errore: Impossibile trovare alcuni tabelle dati.\n";

TEST(Startup, MissingDataFilesGiveTheMessageOnStandardErrorAndStatusOne) {
  const std::vector<std::string> present_sets[] = {
      {}, {"stell.dat", "ori.dat"}, {"stell.dat", "nom.dat"}, {"ori.dat", "nom.dat"}};
  for (const auto& present : present_sets) {
    ScratchDir dir;
    for (const std::string& name : present) dir.write(name, "");
    HeadlessRun run = run_headless(dir, "tap Q\n");
    EXPECT_EQ(run.err, missing_data_line) << present.size() << " files";
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(dir.exists("vorq.ini"));
  }
}

struct DamagedDataCase {
  const char* name;
  const char* file;
  void (*damage)(const ScratchDir&, const std::string& file);
  bool starts;  // whether the program still runs (only the title card's picture is optional)
};

void remove_file(const ScratchDir& dir, const std::string& name) { fs::remove(dir.file(name)); }
void make_pipe(const ScratchDir& dir, const std::string& name) {
  fs::remove(dir.file(name));
  mkfifo(dir.file(name).c_str(), 0644);
}
void make_folder(const ScratchDir& dir, const std::string& name) {
  fs::remove(dir.file(name));
  fs::create_directory(dir.file(name));
}
void cut_by_one_byte(const ScratchDir& dir, const std::string& name) {
  std::string bytes = dir.read(name);
  dir.write(name, bytes.substr(0, bytes.size() - 1));
}

// Only regular files are read: a named pipe would hang the start, so it
// counts as missing. A sky from missing or short trigonometry tables cannot be
// right, so the program refuses to start before the graphics mode.
TEST(Startup, DataFilesMissingDamagedOrNotRegularFiles) {
  const DamagedDataCase cases[] = {
      {"pipe for stell.dat", "stell.dat", make_pipe, false},  {"pipe for ori.dat", "ori.dat", make_pipe, false},
      {"pipe for nom.dat", "nom.dat", make_pipe, false},      {"pipe for stav.dat", "stav.dat", make_pipe, false},
      {"pipe for astav.dat", "astav.dat", make_pipe, false},  {"folder for stell.dat", "stell.dat", make_folder, false},
      {"stav.dat missing", "stav.dat", remove_file, false},   {"astav.dat missing", "astav.dat", remove_file, false},
      {"stav.dat short", "stav.dat", cut_by_one_byte, false}, {"astav.dat short", "astav.dat", cut_by_one_byte, false},
      {"cpgfx.dat missing", "cpgfx.dat", remove_file, true},  {"pipe for cpgfx.dat", "cpgfx.dat", make_pipe, true},
  };
  for (const DamagedDataCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    c.damage(dir, c.file);
    HeadlessRun run = run_headless(dir, past_title_card + "state s.txt\ntap Q\n");
    if (c.starts) {
      EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
      EXPECT_NE(state_value(dir.read("s.txt"), "vis_count"), "0") << c.name;
      EXPECT_EQ(run.err, "") << c.name;
    } else {
      EXPECT_EQ(run.status, 1) << c.name;
      EXPECT_EQ(run.err, missing_data_line) << c.name;
      EXPECT_EQ(run.out, "") << c.name;
      EXPECT_FALSE(dir.exists("vorq.ini")) << c.name;
      EXPECT_FALSE(dir.exists("s.txt")) << c.name;
    }
  }
}

// A named pipe where vorq.ini belongs is not read (the defaults hold) and not
// replaced by a plain file: the failed save is told after the banner.
TEST(Startup, PipeForTheSettingsFileIsNeitherReadNorReplaced) {
  ScratchDir dir;
  dir.add_data_files();
  mkfifo(dir.file("vorq.ini").c_str(), 0644);
  HeadlessRun run = run_headless(dir, past_title_card + "state s.txt\ntap Q\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(state_value(dir.read("s.txt"), "latitude"), "4450");
  EXPECT_EQ(run.out.rfind("\n VER:1.0 1997", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "vorq: the settings were not saved: vorq.ini is not a regular file\n");
  EXPECT_TRUE(fs::is_fifo(dir.file("vorq.ini")));
}

TEST(Shutdown, QPrintsTheBannerAndSavesTheSettings) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, past_title_card + "tap Q\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("\n VER:1.0 1997", 0), 0u) << run.out;
  EXPECT_EQ(run.out.back(), '\n');
  const unsigned char defaults[] = {0x3C, 0xFB, 0x62, 0x11, 0xC8, 0x00, 0x05, 0x00, 0x01, 0x00};
  EXPECT_EQ(dir.read("vorq.ini"), std::string(reinterpret_cast<const char*>(defaults), sizeof defaults));
  EXPECT_EQ(run.err, "");
}

TEST(Shutdown, StoredSettingsCarryIntoTheNextRun) {
  ScratchDir dir;
  dir.add_data_files();
  const unsigned char stored[] = {0x00, 0x00, 0xA0, 0x0F, 0x2C, 0x01, 0x3C, 0x00, 0xFE, 0xFF};
  dir.write("vorq.ini", std::string(reinterpret_cast<const char*>(stored), sizeof stored));
  HeadlessRun run = run_headless(dir, past_title_card + "state s.txt\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::string s = dir.read("s.txt");
  EXPECT_EQ(state_value(s, "longitude"), "0");
  EXPECT_EQ(state_value(s, "latitude"), "4000");
  EXPECT_EQ(state_value(s, "view_step"), "300");
  EXPECT_EQ(state_value(s, "time_step_minutes"), "60");
  EXPECT_EQ(state_value(s, "time_zone"), "-2");
  EXPECT_EQ(dir.read("vorq.ini"), std::string(reinterpret_cast<const char*>(stored), sizeof stored));
}

TEST(KeyLoop, HeldArrowPansUntilItsRelease) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, past_title_card +
                                          "state before.txt\n"
                                          "down Right\nwait 300\nstate held.txt\nup Right\n"
                                          "wait 300\nstate released.txt\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  int before = std::stoi(state_value(dir.read("before.txt"), "view_azimuth"));
  int held = std::stoi(state_value(dir.read("held.txt"), "view_azimuth"));
  int released = std::stoi(state_value(dir.read("released.txt"), "view_azimuth"));
  EXPECT_EQ(before, 2);
  // One step of 200 per shown frame (16 ms): about 19 steps in 300 ms.
  EXPECT_GE(held, 2 + 200 * 10);
  EXPECT_EQ((held - 2) % 200, 0);
  EXPECT_GE(released, held);
  EXPECT_LE(released, held + 200);
  EXPECT_EQ(state_value(dir.read("released.txt"), "last_scancode"), "0");
}

TEST(KeyLoop, HeldPageUpStepsTimeUntilItsRelease) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, past_title_card +
                                          "state before.txt\ndown PgUp\nwait 200\nup PgUp\n"
                                          "wait 200\nstate after.txt\nwait 200\nstate later.txt\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  double before = std::stod(state_value(dir.read("before.txt"), "julian_day"));
  double after = std::stod(state_value(dir.read("after.txt"), "julian_day"));
  double later = std::stod(state_value(dir.read("later.txt"), "julian_day"));
  double steps = (after - before) / (5.0 / 1440.0);
  EXPECT_GE(steps, 3.0);
  EXPECT_NEAR(steps, static_cast<long>(steps + 0.5), 1e-3) << "whole steps of 5 minutes";
  EXPECT_EQ(after, later);
}

// The key that ends the title card only ends it, Q included.
TEST(TitleCard, DismissingKeyIsNotExecuted) {
  for (const char* key : {"Q", "Right", "PgUp"}) {
    ScratchDir dir;
    dir.add_data_files();
    HeadlessRun run = run_headless(
        dir, std::string("date 1997 1 5\nwait 1000\nstate card.txt\ntap ") + key + "\nwait 2500\nstate s.txt\ntap Q\n");
    ASSERT_EQ(run.status, 0) << key << ": " << run.err;
    std::string card = dir.read("card.txt");
    std::string s = dir.read("s.txt");
    EXPECT_EQ(state_value(card, "constellations_on"), "255") << key;
    EXPECT_EQ(state_value(s, "constellations_on"), "0") << key;
    EXPECT_EQ(state_value(s, "view_azimuth"), "2") << key;
    EXPECT_EQ(state_value(s, "julian_day"), state_value(card, "julian_day")) << key;
    EXPECT_EQ(run.out.rfind("\n VER:1.0 1997", 0), 0u) << key;
  }
}

TEST(Script, ErrorsAreReportedWithTheirLineBeforeAnythingRuns) {
  const struct {
    const char* script;
    const char* wanted;
  } cases[] = {
      {"wait 10\nfly away\n", "line 2"},
      {"tap Nokey\n", "line 1"},
      {"# comment\n\nwait 5\ndate 1997 1 5\n", "line 4"},
      {"wait -5\n", "line 1"},
      {"type hello!\n", "line 1"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    HeadlessRun run = run_headless(dir, c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.wanted), std::string::npos) << c.script << " gave: " << run.err;
    EXPECT_EQ(run.out, "") << c.script;
    EXPECT_FALSE(dir.exists("vorq.ini")) << c.script;
  }
}

TEST(Script, RunningOutStopsTheProgramWithStatusThree) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, past_title_card + "wait 100\n");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err, "");
  EXPECT_EQ(run.out, "");
}

TEST(Script, ReportsAreWrittenAtTheCursor) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, past_title_card + "snap a.png\nframe a.frame\nvisible a.txt\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.read("a.frame").size(), 640u * 480u + 48u);
  EXPECT_EQ(dir.read("a.png").substr(1, 3), "PNG");
  EXPECT_TRUE(dir.exists("a.txt"));
}

struct ReportFailureCase {
  const char* name;
  std::string line;    // the report, as line 6 of the script
  const char* prefix;  // how the twin is started
  const char* left;    // a path that must not exist afterwards, or ""
};

// A report that cannot be written ends the run as a script error naming its
// line, and leaves no half-written file behind.
TEST(Script, ReportThatCannotBeWrittenIsAnErrorNamingItsLine) {
  const ReportFailureCase cases[] = {
      {"missing folder", "snap no/such/folder/a.png", "", ""},
      {"path is a folder", "frame sub", "", ""},
      {"device that is full", "state /dev/full", "", ""},
      {"file cut off half-way", "frame big.frame", "prlimit --fsize=100000", "big.frame"},
      {"png cut off half-way", "snap big.png", "prlimit --fsize=1000", "big.png"},
  };
  for (const ReportFailureCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    fs::create_directory(dir.file("sub"));
    // Ignored in the shell, the file size signal stays ignored in the twin, so its writes fail instead.
    std::string prefix = std::string("sh -c 'trap \"\" XFSZ; exec \"$0\" \"$@\"' ") + c.prefix;
    HeadlessRun run = run_headless_through(dir, past_title_card + "wait 10\n" + c.line + "\ntap Q\n", prefix);
    EXPECT_EQ(run.status, 2) << c.name << ": " << run.err;
    EXPECT_EQ(run.err.rfind("vorq-headless: line 6: cannot write ", 0), 0u) << c.name << ": " << run.err;
    if (*c.left) {
      EXPECT_FALSE(dir.exists(c.left)) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(dir.file("sub"))) << c.name;
    EXPECT_FALSE(dir.exists("vorq.ini")) << c.name;
  }
}

TEST(Script, WaitBeyondTheLimitIsAnErrorNamingItsLine) {
  for (const char* wait : {"1000000001", "99999999999", "18446744073709551616", "1e9", "+5"}) {
    ScratchDir dir;
    dir.add_data_files();
    HeadlessRun run = run_headless(dir, std::string("date 1997 1 5\nwait ") + wait + "\ntap Q\n");
    EXPECT_EQ(run.status, 2) << wait;
    EXPECT_EQ(run.err, "vorq-headless: line 2: wait takes 0 to 1000000000 milliseconds\n") << wait;
    EXPECT_EQ(run.out, "") << wait;
  }
}

// The clock passes idle stretches at once, and what follows them happens at
// the same virtual instants: a held Page Up steps as often after a wait of
// 10^9 ms as after none.
TEST(Script, LongWaitIsCheapAndChangesNoTiming) {
  const std::string held = "state before.txt\ndown PgUp\nwait 200\nup PgUp\nwait 200\nstate after.txt\ntap Q\n";
  std::string steps[2];
  int n = 0;
  for (const std::string& idle : {std::string(""), std::string("wait 1000000000\nwait 1000000000\n")}) {
    ScratchDir dir;
    dir.add_data_files();
    auto start = std::chrono::steady_clock::now();
    HeadlessRun run = run_headless(dir, past_title_card + idle + held);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_LT(seconds, 30.0) << "idle " << idle;
    double before = std::stod(state_value(dir.read("before.txt"), "julian_day"));
    double after = std::stod(state_value(dir.read("after.txt"), "julian_day"));
    steps[n++] = std::to_string(std::lround((after - before) * 1440.0 / 5.0));
  }
  EXPECT_EQ(steps[0], steps[1]);
  EXPECT_NE(steps[0], "0");
}

// A script from a pipe cannot be read twice; it is still checked whole before
// anything runs.
TEST(Script, ScriptFromAPipeIsCheckedBeforeItRuns) {
  const struct {
    const char* name;
    std::string script;
    int status;
  } cases[] = {
      {"error on the last line", past_title_card + "tap Q\nfly away\n", 2},
      {"whole script", past_title_card + "state s.txt\ntap Q\n", 0},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    dir.write("script.txt", c.script);
    HeadlessRun run = run_headless_through(dir, "", "sh -c 'cat script.txt | \"$0\"'");
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_EQ(dir.exists("vorq.ini"), c.status == 0) << c.name;
    EXPECT_EQ(dir.exists("s.txt"), c.status == 0) << c.name;
    if (c.status == 2) {
      EXPECT_EQ(run.err, "vorq-headless: line 6: unknown line 'fly away'\n") << c.name;
    }
  }
}

TEST(Script, KeyNamesIgnoreCase) {
  std::string wanted;
  for (const char* right : {"Right", "RIGHT", "right", "rIgHt"}) {
    ScratchDir dir;
    dir.add_data_files();
    HeadlessRun run = run_headless(dir, past_title_card + "tap " + right + "\nwait 100\nstate s.txt\ntap q\n");
    ASSERT_EQ(run.status, 0) << right << ": " << run.err;
    std::string azimuth = state_value(dir.read("s.txt"), "view_azimuth");
    if (wanted.empty()) wanted = azimuth;
    EXPECT_EQ(azimuth, wanted) << right;
    EXPECT_NE(azimuth, "2") << right << " did not pan";
  }
}

TEST(Script, UnknownKeyIsAnsweredWithTheKnownNames) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, "tap Spacebar\n");
  EXPECT_EQ(run.status, 2);
  for (const char* name :
       {"line 1: unknown key 'Spacebar'", " Esc ", " Space ", " PgUp ", " KPEnter ", " Q ", " F10", "0x00 to 0x7F"}) {
    EXPECT_NE(run.err.find(name), std::string::npos) << "wanted " << name << " in: " << run.err;
  }
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
