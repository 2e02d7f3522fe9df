// Whole sessions of vorq-headless: start-up checks, the title card, held keys, shutdown.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/settings_bytes.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;

// The names in a folder.
std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The program's message, then the line naming the first file found missing
// or short and the folder it was looked for in.
std::string missing_data_lines(const std::string& file, const ScratchDir& dir) {
  return "Errore: Impossibile trovare alcuni tabelle dati.\nvorq: " + file + " is missing or damaged (looked for in " +
         fs::canonical(dir.path()).string() + ")\n";
}

TEST(Startup, MissingDataFilesGiveTheMessageOnStandardErrorAndStatusOne) {
  const struct {
    std::vector<std::string> present;
    const char* named;  // the first of stell.dat, ori.dat and nom.dat missing
  } cases[] = {
      {{}, "stell.dat"},
      {{"stell.dat", "ori.dat"}, "nom.dat"},
      {{"stell.dat", "nom.dat"}, "ori.dat"},
      {{"ori.dat", "nom.dat"}, "stell.dat"},
  };
  for (const auto& [present, named] : cases) {
    ScratchDir dir;
    for (const std::string& name : present) dir.write(name, "");
    HeadlessRun run = run_headless(dir, "tap Q\n");
    EXPECT_EQ(run.err, missing_data_lines(named, dir)) << present.size() << " files";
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
void make_empty(const ScratchDir& dir, const std::string& name) { dir.write(name, ""); }
void add_one_byte(const ScratchDir& dir, const std::string& name) { dir.write(name, dir.read(name) + "x"); }

// The three files start-up opens, each empty or one byte short of its table.
const DamagedDataCase short_main_files[] = {
    {"stell.dat empty", "stell.dat", make_empty, false}, {"stell.dat short", "stell.dat", cut_by_one_byte, false},
    {"ori.dat empty", "ori.dat", make_empty, false},     {"ori.dat short", "ori.dat", cut_by_one_byte, false},
    {"nom.dat empty", "nom.dat", make_empty, false},     {"nom.dat short", "nom.dat", cut_by_one_byte, false},
};

// Only regular files are read: a named pipe would hang the start, so it
// counts as missing. A sky from a missing or short table cannot be right, so
// the program refuses to start before the graphics mode; a longer file is
// read as far as its table goes.
TEST(Startup, DataFilesMissingDamagedOrNotRegularFiles) {
  const DamagedDataCase cases[] = {
      {"pipe for stell.dat", "stell.dat", make_pipe, false},  {"pipe for ori.dat", "ori.dat", make_pipe, false},
      {"pipe for nom.dat", "nom.dat", make_pipe, false},      {"pipe for stav.dat", "stav.dat", make_pipe, false},
      {"pipe for astav.dat", "astav.dat", make_pipe, false},  {"folder for stell.dat", "stell.dat", make_folder, false},
      {"stav.dat missing", "stav.dat", remove_file, false},   {"astav.dat missing", "astav.dat", remove_file, false},
      {"stav.dat short", "stav.dat", cut_by_one_byte, false}, {"astav.dat short", "astav.dat", cut_by_one_byte, false},
      {"cpgfx.dat missing", "cpgfx.dat", remove_file, true},  {"pipe for cpgfx.dat", "cpgfx.dat", make_pipe, true},
      {"stell.dat longer", "stell.dat", add_one_byte, true},  {"ori.dat longer", "ori.dat", add_one_byte, true},
      {"nom.dat longer", "nom.dat", add_one_byte, true},
  };
  std::vector<DamagedDataCase> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(short_main_files), std::end(short_main_files));
  for (const DamagedDataCase& c : all) {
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
      EXPECT_EQ(run.err, missing_data_lines(c.file, dir)) << c.name;
      EXPECT_EQ(run.out, "") << c.name;
      EXPECT_FALSE(dir.exists("vorq.ini")) << c.name;
      EXPECT_FALSE(dir.exists("s.txt")) << c.name;
    }
  }
}

// Runs a command line in dir with nothing on standard input and no display,
// so a window that got as far as opening would fail with a message of its own.
HeadlessRun run_in(const ScratchDir& dir, const std::string& command_line) {
  ScratchDir io;
  const std::string command = "cd '" + dir.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY timeout -k 5 60 " +
                              command_line + " < /dev/null > '" + io.file("out") + "' 2> '" + io.file("err") + "'";
  const int raw = std::system(command.c_str());
  HeadlessRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = io.read("out");
  run.err = io.read("err");
  return run;
}

// The window and the pictures of --render refuse a short table as the twin does.
TEST(Startup, ShortMainDataFilesAreRefusedByTheWindowAndRender) {
  const struct {
    const char* name;
    std::string command_line;
  } front_ends[] = {
      {"window", "'" VORQ_WINDOW_PATH "'"},
      {"render", "'" VORQ_HEADLESS_PATH "' --render sky.png"},
  };
  for (const DamagedDataCase& c : short_main_files) {
    for (const auto& f : front_ends) {
      ScratchDir dir;
      dir.add_data_files();
      c.damage(dir, c.file);
      HeadlessRun run = run_in(dir, f.command_line);
      EXPECT_EQ(run.status, 1) << f.name << ", " << c.name;
      EXPECT_EQ(run.err, missing_data_lines(c.file, dir)) << f.name << ", " << c.name;
      EXPECT_EQ(run.out, "") << f.name << ", " << c.name;
      EXPECT_FALSE(dir.exists("sky.png")) << f.name << ", " << c.name;
      EXPECT_FALSE(dir.exists("vorq.ini")) << f.name << ", " << c.name;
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

// A step the settings dialog could not have set makes the whole file count as
// damaged: a view step of 0 would leave the arrow keys doing nothing.
TEST(Startup, StepsTheDialogCannotSetGiveTheDefaults) {
  const struct {
    const char* name;
    int16_t view_step, time_step;
  } cases[] = {
      {"view step 0", 0, 60}, {"view step 1", 1, 60}, {"view step 32767", 32767, 60}, {"time step 32767", 300, 32767}};
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    dir.write("vorq.ini", settings_bytes(0, 4000, c.view_step, c.time_step, -2));
    HeadlessRun run =
        run_headless(dir, past_title_card + "down Right\nwait 5\nup Right\nwait 100\nstate s.txt\ntap Q\n");
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const std::string s = dir.read("s.txt");
    EXPECT_EQ(state_value(s, "latitude"), "4450") << c.name;
    EXPECT_EQ(state_value(s, "view_step"), "200") << c.name;
    EXPECT_EQ(state_value(s, "time_step_minutes"), "5") << c.name;
    EXPECT_EQ(state_value(s, "view_azimuth"), "202") << c.name << ": the arrow key turned the view by the default step";
  }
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

struct RefusedLineCase {
  const char* name;
  std::string script;
  std::string err;           // the whole message, or how it starts
  std::string options = "";  // words after the program's name
  std::string prefix = "";   // how the program is started
};

std::string long_text(size_t n) { return std::string(n, 'x'); }

// Dates the calendar cannot hold, keys past the make codes, lines with no end
// and messages that would repeat a whole line: each refused at once, status 2,
// with at most about 60 characters of the line, unprintable bytes escaped.
TEST(Script, LinesItRefusesGiveOneShortLineAndStatusTwo) {
  const std::string date_error = "vorq-headless: line 1: date takes Y M D, a real day from 1900 1 1 to 2100 12 31\n";
  const std::string too_long = "vorq-headless: line 2: longer than 65536 characters\n";
  const RefusedLineCase cases[] = {
      {"year past 32 bits", "date 2147483647 1 1\n", date_error},
      {"year past 16 bits", "date 40000 1 1\n", date_error},
      {"all zero", "date 0 0 0\n", date_error},
      {"year before the era", "date -4000 1 1\n", date_error},
      {"the day before 1900", "date 1899 12 31\n", date_error},
      {"the day after 2100", "date 2101 1 1\n", date_error},
      {"29 February of a common year", "date 2100 2 29\n", date_error},
      {"31 April", "date 2026 4 31\n", date_error},
      {"month 13", "date 2026 13 1\n", date_error},
      {"tap 0x80, past the make codes", "tap 0x80\n",
       "vorq-headless: line 1: unknown key '0x80'; the keys are Esc Minus Equals"},
      {"line one past the limit", "wait 1\n# " + long_text(65535) + "\n", too_long},
      {"long line with no end", "wait 1\n" + long_text(200000), too_long},
      {"a long type line", "wait 1\ntype " + std::string(70000, '1') + "\n", too_long},
      {"zeros on standard input", "", "vorq-headless: line 1: longer than 65536 characters\n", "",
       "sh -c 'exec \"$0\" < /dev/zero'"},
      {"zeros as the script file", "", "vorq-headless: line 1: longer than 65536 characters\n", "/dev/zero"},
      {"a long unknown line", "fly " + long_text(10000) + "\n",
       "vorq-headless: line 1: unknown line 'fly " + long_text(56) + "...'\n"},
      {"unprintable bytes", std::string("fly \x01\xff\\\x7f\n"),
       "vorq-headless: line 1: unknown line 'fly \\x01\\xFF\\\\\\x7F'\n"},
      {"a long unknown key", "tap " + long_text(10000) + "\n",
       "vorq-headless: line 1: unknown key '" + long_text(60) + "...'; the keys are"},
      {"a character type cannot type", std::string("type ab\x1b\n"), "vorq-headless: line 1: cannot type '\\x1B'\n"},
  };
  for (const RefusedLineCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    const auto start = std::chrono::steady_clock::now();
    HeadlessRun run = run_headless_through(dir, c.script, c.prefix, c.options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, 2) << c.name << ": " << run.err.substr(0, 200);
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.name;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name;
    EXPECT_LT(run.err.size(), 1000u) << c.name;
    EXPECT_LT(seconds, 10.0) << c.name;
    EXPECT_FALSE(dir.exists("vorq.ini")) << c.name;
  }
}

// The edges of what a script may hold run as any other line.
TEST(Script, LinesAtTheEdgesRun) {
  const struct {
    const char* name;
    std::string first, later;  // before the title card, and in the key loop
    const char* local;         // the state's local date, "" for any
  } cases[] = {
      {"the first day", "date 1900 1 1\n", "", "1900 1 1 22 0"},
      {"the last day", "date 2100 12 31\n", "", "2100 12 31 22 0"},
      {"29 February of a leap year", "date 2000 2 29\n", "", "2000 2 29 22 0"},
      {"the last make code", "date 1997 1 5\n", "tap 0x7F\n", ""},
      {"a line as long as a line may be", "date 1997 1 5\n# " + long_text(65534) + "\n", "", ""},
      {"a type line as long as a line may be", "date 1997 1 5\n", "type " + std::string(65531, '1') + "\n", ""},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    HeadlessRun run = run_headless(dir, c.first + title_card_dismissed + c.later + "state s.txt\ntap Q\n");
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err.substr(0, 200);
    if (*c.local) {
      EXPECT_EQ(state_value(dir.read("s.txt"), "local").substr(0, std::strlen(c.local)), c.local) << c.name;
    }
  }
}

// The peak resident memory, in kilobytes, of vorq-headless running script in dir.
long peak_kilobytes(const ScratchDir& dir, const std::string& script) {
  ScratchDir io;
  io.write("script", script);
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(io.file("script").c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execl(VORQ_HEADLESS_PATH, VORQ_HEADLESS_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// A type line's characters are typed as they are needed, not queued at once:
// the longest line costs no more memory than a single character.
TEST(Script, LongTypeLineCostsNoMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's allocator holds on to freed memory, so peaks do not show what a line costs";
#endif
  ScratchDir dir;
  dir.add_data_files();
  const std::string& start = past_title_card;
  const long one = peak_kilobytes(dir, start + "type 1\ntap Q\n");
  const long longest = peak_kilobytes(dir, start + "type " + std::string(65531, '1') + "\ntap Q\n");
  ASSERT_GT(one, 0);
  ASSERT_GT(longest, 0);
  EXPECT_LT(longest - one, 2048) << "peaks of " << one << " and " << longest << " kB";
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
  const char* reason;  // how the message ends
  bool unprivileged;   // run as a user that permissions hold for
};

const std::string old_report = "old report\n";

// A report that cannot be written ends the run as a script error naming its
// line and the reason, and leaves no file behind and every file as it was:
// the folder, the read-only report, the link and what it points to.
TEST(Script, ReportThatCannotBeWrittenIsAnErrorNamingItsLine) {
  const ReportFailureCase cases[] = {
      {"missing folder", "snap no/such/folder/a.png", "", "No such file or directory", false},
      {"path is a folder", "frame sub", "", "not a regular file", false},
      {"a device", "state /dev/full", "", "not a regular file", false},
      {"file cut off half-way", "frame big.frame", "prlimit --fsize=100000", "File too large", false},
      {"png cut off half-way", "snap big.png", "prlimit --fsize=1000", "File too large", false},
      {"png through a link, cut off", "snap link.png", "prlimit --fsize=1000", "File too large", false},
      {"a read-only report", "state read-only.txt", "", "Permission denied", true},
      {"a folder that takes no files", "state sub/s.txt", "", "Permission denied", true},
  };
  for (const ReportFailureCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    fs::create_directory(dir.file("sub"));
    dir.write("real.png", old_report);
    fs::create_symlink("real.png", dir.file("link.png"));
    dir.write("read-only.txt", old_report);
    std::string user;
    if (c.unprivileged) {
      std::string why_not;
      if (!unprivileged_prefix(dir, &user, &why_not)) {
        std::cout << "skipped " << c.name << ": " << why_not << "\n";
        continue;
      }
    }
    fs::permissions(dir.file("read-only.txt"), fs::perms(0444));
    fs::permissions(dir.file("sub"), fs::perms(0555));
    const std::set<std::string> before = names_in(dir.path());
    // Ignored in the shell, the file size signal stays ignored in the twin, so its writes fail instead.
    std::string prefix = user + " sh -c 'trap \"\" XFSZ; exec \"$0\" \"$@\"' " + c.prefix;
    HeadlessRun run = run_headless_through(dir, past_title_card + "wait 10\n" + c.line + "\ntap Q\n", prefix);
    fs::permissions(dir.file("sub"), fs::perms::owner_all);
    EXPECT_EQ(run.status, 2) << c.name << ": " << run.err;
    EXPECT_EQ(run.err.rfind("vorq-headless: line 6: cannot write ", 0), 0u) << c.name << ": " << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - std::strlen(c.reason) - 1), c.reason + std::string("\n")) << c.name;
    EXPECT_EQ(names_in(dir.path()), before) << c.name;
    EXPECT_TRUE(fs::is_symlink(dir.file("link.png"))) << c.name;
    EXPECT_EQ(dir.read("real.png"), old_report) << c.name;
    EXPECT_EQ(dir.read("read-only.txt"), old_report) << c.name;
    EXPECT_TRUE(fs::is_empty(dir.file("sub"))) << c.name;
  }
}

// Through a link, a report replaces what the link points to, and the link
// stays; a relative link is read from its own folder.
TEST(Script, ReportThroughALinkReplacesItsTarget) {
  ScratchDir dir;
  dir.add_data_files();
  fs::create_directory(dir.file("sub"));
  dir.write("sub/real.txt", old_report);
  dir.write("sub/inner.txt", old_report);
  fs::create_symlink("sub/real.txt", dir.file("link.txt"));
  fs::create_symlink("sub/new.txt", dir.file("dangling.txt"));
  fs::create_symlink("inner.txt", dir.file("sub/state.txt"));
  HeadlessRun run =
      run_headless(dir, past_title_card + "state link.txt\nstate dangling.txt\nstate sub/state.txt\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* link : {"link.txt", "dangling.txt", "sub/state.txt"}) {
    EXPECT_TRUE(fs::is_symlink(dir.file(link))) << link;
    EXPECT_EQ(state_value(dir.read(link), "view_azimuth"), "2") << link;
  }
  EXPECT_EQ(names_in(dir.file("sub")), (std::set<std::string>{"inner.txt", "new.txt", "real.txt", "state.txt"}));
  EXPECT_FALSE(dir.exists("inner.txt"));
}

// On a full disk a report through a link fails with the link and its target
// as they were, and no file of its own left on the disk.
TEST(Script, ReportThroughALinkOntoAFullDiskLeavesBoth) {
  SmallDisk disk("64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
  ScratchDir dir;
  dir.add_data_files();
  {
    std::ofstream target(disk.file("target.frame"), std::ios::binary);
    target << old_report;
  }
  fs::create_symlink(disk.file("target.frame"), dir.file("link.frame"));
  HeadlessRun run = run_headless(dir, past_title_card + "wait 10\nframe link.frame\ntap Q\n");
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.err, "vorq-headless: line 6: cannot write link.frame: No space left on device\n");
  EXPECT_TRUE(fs::is_symlink(dir.file("link.frame")));
  EXPECT_EQ(fs::read_symlink(dir.file("link.frame")), disk.file("target.frame"));
  EXPECT_EQ(dir.read("link.frame"), old_report);
  EXPECT_EQ(disk.names(), std::set<std::string>{"target.frame"});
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
