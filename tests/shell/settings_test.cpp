// The settings file vorq.ini: what load_settings accepts and what save_settings leaves on disk,
// whatever the user or an accident has put where it belongs.
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/sky_state.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/settings_bytes.h"

namespace {

namespace fs = std::filesystem;

// The names in dir, so a test can see that no temporary file was left.
std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  // The folder part is dropped so that names compare equal in any scratch folder, and the set
  // makes the listing order irrelevant. A link appears under its own name, whether or not its
  // target exists.
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Runs each test in a scratch folder, since the file lives in the current directory.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old directory is noted before the move. TearDown goes back to it before the fixture's
    // members are destroyed, so the process has left the folder by the time dir_ goes away.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  ScratchDir dir_;
  std::filesystem::path previous_;
};

// wanted is the return value of load_settings, 1 for accepted and 0 for refused. bytes is a
// std::string because the content holds zero bytes, which would cut a C string short.
struct LoadCase {
  const char* name;
  std::string bytes;
  int wanted;
};

TEST_F(SettingsFile, RangeTests) {
  // The arguments run longitude, latitude, view step, time step, time zone. Angles are in
  // hundredths of a degree, so 18000 is 180 degrees. Limits are tried on both sides, such as 9000
  // taken and 9001 refused. A value takes two bytes, ten in all, so the short file's eight lack
  // the time zone.
  const LoadCase cases[] = {
      {"defaults", settings_bytes(-1220, 4450, 200, 5, 1), 1},
      {"longitude 18000", settings_bytes(18000, 0, 200, 5, 0), 1},
      {"longitude -18000", settings_bytes(-18000, 0, 200, 5, 0), 1},
      {"longitude 18001", settings_bytes(18001, 0, 200, 5, 0), 0},
      {"longitude -18001", settings_bytes(-18001, 0, 200, 5, 0), 0},
      {"latitude 9000", settings_bytes(0, 9000, 200, 5, 0), 1},
      {"latitude -9000", settings_bytes(0, -9000, 200, 5, 0), 1},
      {"latitude 9001", settings_bytes(0, 9001, 200, 5, 0), 0},
      {"latitude -9001", settings_bytes(0, -9001, 200, 5, 0), 0},
      {"time zone 12", settings_bytes(0, 0, 200, 5, 12), 1},
      {"time zone -12", settings_bytes(0, 0, 200, 5, -12), 1},
      {"time zone 13", settings_bytes(0, 0, 200, 5, 13), 0},
      {"time zone -13", settings_bytes(0, 0, 200, 5, -13), 0},
      // The steps the dialog can set: 2 to 30 degrees, 0 to 32000 minutes.
      {"largest steps", settings_bytes(0, 0, 3000, 32000, 0), 1},
      {"smallest steps", settings_bytes(0, 0, 200, 0, 0), 1},
      {"view step of the dialog's 2", settings_bytes(0, 0, 225, 5, 0), 1},
      {"view step 0", settings_bytes(0, 0, 0, 5, 0), 0},
      {"view step 1.99", settings_bytes(0, 0, 199, 5, 0), 0},
      {"view step 30.01", settings_bytes(0, 0, 3001, 5, 0), 0},
      {"view step 32767", settings_bytes(0, 0, 32767, 5, 0), 0},
      {"negative view step", settings_bytes(0, 0, -200, 5, 0), 0},
      {"time step 32001", settings_bytes(0, 0, 200, 32001, 0), 0},
      {"time step 32767", settings_bytes(0, 0, 200, 32767, 0), 0},
      {"negative time step", settings_bytes(0, 0, 200, -5, 0), 0},
      {"short file", settings_bytes(-1220, 4450, 200, 5, 1).substr(0, 8), 0},
      {"empty file", "", 0},
      {"longer file reads its first ten bytes", settings_bytes(-1220, 4450, 200, 5, 1) + "xyz", 1},
  };
  for (const LoadCase& c : cases) {
    dir_.write("vorq.ini", c.bytes);
    EXPECT_EQ(load_settings(), c.wanted) << c.name;
  }
}

TEST_F(SettingsFile, ValuesReadInOrder) {
  // The five values all differ, so two fields read in swapped order would show, and the three
  // negative ones show that the sign survives.
  dir_.write("vorq.ini", settings_bytes(-1500, -3345, 450, 60, -5));
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(longitude, -1500);
  EXPECT_EQ(latitude, -3345);
  EXPECT_EQ(view_step, 450);
  EXPECT_EQ(time_step_minutes, 60);
  EXPECT_EQ(time_zone, -5);
}

TEST_F(SettingsFile, MissingFileChangesNothing) {
  // googletest builds a new fixture for each test, so the folder has no vorq.ini yet. A load that
  // reset its fields before failing would lose the 1234.
  latitude = 1234;
  EXPECT_EQ(load_settings(), 0);
  EXPECT_EQ(latitude, 1234);
}

TEST_F(SettingsFile, DefaultsWriteTheKnownBytes) {
  longitude = -1220;
  latitude = 4450;
  view_step = 200;
  time_step_minutes = 5;
  time_zone = 1;
  ASSERT_EQ(save_settings(), 1) << settings_save_failure;
  // Five 16-bit two's complement values, low byte first: -1220 is 0xFB3C and gives 3C FB, 4450 is
  // 0x1162 and gives 62 11, and 200 gives C8 00.
  const unsigned char wanted[] = {0x3C, 0xFB, 0x62, 0x11, 0xC8, 0x00, 0x05, 0x00, 0x01, 0x00};
  // The length is passed because the bytes include zeros, at which a string built from the pointer
  // alone would end.
  EXPECT_EQ(dir_.read("vorq.ini"), std::string(reinterpret_cast<const char*>(wanted), sizeof wanted));
  EXPECT_EQ(names_in(dir_.path()), std::set<std::string>{"vorq.ini"});
}

TEST_F(SettingsFile, SaveThenLoadRoundTrips) {
  longitude = 7399;
  latitude = -8999;
  view_step = 3000;
  time_step_minutes = 32000;
  time_zone = -12;
  ASSERT_EQ(save_settings(), 1) << settings_save_failure;
  // Clearing the globals makes sure that the values compared below come from the file and not from
  // the assignments above.
  longitude = latitude = view_step = time_step_minutes = time_zone = 0;
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(longitude, 7399);
  EXPECT_EQ(latitude, -8999);
  EXPECT_EQ(view_step, 3000);
  EXPECT_EQ(time_step_minutes, 32000);
  EXPECT_EQ(time_zone, -12);
}

// ---- how the file is replaced ----

void set_test_values() {
  // These five must stay equal to the arguments of test_bytes below, which is what the tests
  // expect to find on disk after a save.
  longitude = 1000;
  latitude = -2000;
  view_step = 300;
  time_step_minutes = 60;
  time_zone = -3;
}

const std::string test_bytes = settings_bytes(1000, -2000, 300, 60, -3);

// A leftover vorq.ini.new of any kind, a link above all, is never opened or replaced.
TEST_F(SettingsFile, LeftoverTemporaryNameIsNeverTouched) {
  const struct {
    const char* name;
    void (*make)(const ScratchDir&);
  } cases[] = {
      {"link to the user's file", [](const ScratchDir& d) { fs::create_symlink("victim", d.file("vorq.ini.new")); }},
      {"folder", [](const ScratchDir& d) { fs::create_directory(d.file("vorq.ini.new")); }},
      {"regular file", [](const ScratchDir& d) { d.write("vorq.ini.new", "mine"); }},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder, so one leftover cannot affect the next case. The process must
    // move there, since save_settings works in the current directory.
    ScratchDir d;
    fs::current_path(d.path());
    d.write("victim", "precious");
    c.make(d);
    // symlink_status looks at the name itself. Following the link would report the victim's type,
    // and a link replaced by a regular file would go unnoticed.
    fs::file_status before = fs::symlink_status(d.file("vorq.ini.new"));
    set_test_values();
    EXPECT_EQ(save_settings(), 1) << c.name << ": " << settings_save_failure;
    EXPECT_EQ(d.read("victim"), "precious") << c.name;
    EXPECT_EQ(fs::symlink_status(d.file("vorq.ini.new")).type(), before.type()) << c.name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d.file("vorq.ini")))) << c.name;
    EXPECT_EQ(d.read("vorq.ini"), test_bytes) << c.name;
    // The exact set also rules out a temporary file left under some other name.
    EXPECT_EQ(names_in(d.path()), (std::set<std::string>{"victim", "vorq.ini", "vorq.ini.new"})) << c.name;
    // Leave d's folder before d is destroyed at the end of this pass.
    fs::current_path(dir_.path());
  }
}

// The link stays a link and the user's file gets the settings; the temporary
// file is made beside the file, since only there the rename can replace it.
TEST_F(SettingsFile, SaveWritesThroughLinksIntoTheirTarget) {
  const struct {
    const char* name;
    // Targets are relative and resolve from the folder that holds the link. A link may be made
    // before its target, so the order in the list does not matter.
    std::vector<std::pair<std::string, std::string>> links;  // link, what it points to
    bool target_exists;
  } cases[] = {
      {"link into another folder", {{"vorq.ini", "elsewhere/real.ini"}}, true},
      {"link to a link", {{"vorq.ini", "step.ini"}, {"step.ini", "elsewhere/real.ini"}}, true},
      {"link to a file not made yet", {{"vorq.ini", "elsewhere/real.ini"}}, false},
  };
  for (const auto& c : cases) {
    ScratchDir d;
    fs::current_path(d.path());
    fs::create_directory(d.file("elsewhere"));
    // The old content differs from test_bytes, so a save that never reached the target would be
    // caught when it is read back.
    if (c.target_exists) d.write("elsewhere/real.ini", settings_bytes(0, 0, 0, 0, 0));
    for (const auto& [link, to] : c.links) fs::create_symlink(to, d.file(link));
    set_test_values();
    EXPECT_EQ(save_settings(), 1) << c.name << ": " << settings_save_failure;
    EXPECT_TRUE(fs::is_symlink(d.file("vorq.ini"))) << c.name;
    EXPECT_EQ(d.read("elsewhere/real.ini"), test_bytes) << c.name;
    EXPECT_EQ(names_in(d.file("elsewhere")), std::set<std::string>{"real.ini"}) << c.name;
    fs::current_path(dir_.path());
  }
}

TEST_F(SettingsFile, ReplacedFileKeepsItsMode) {
  // 0664 is the telling case: under the common umask of 022 a newly created file would lose the
  // group's write bit, so the old mode has to be set on the replacement explicitly.
  for (fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
    // Old bytes are put back on each pass, or the previous pass's result could satisfy the content
    // check below.
    dir_.write("vorq.ini", settings_bytes(0, 0, 0, 0, 0));
    fs::permissions(dir_.file("vorq.ini"), mode);
    set_test_values();
    EXPECT_EQ(save_settings(), 1) << settings_save_failure;
    EXPECT_EQ(fs::status(dir_.file("vorq.ini")).permissions(), mode);
    EXPECT_EQ(dir_.read("vorq.ini"), test_bytes);
  }
}

// A disk that fills up: a file size limit of 5 bytes stops the write half-way.
void save_with_file_size_limit() {
  struct rlimit before;
  getrlimit(RLIMIT_FSIZE, &before);
  struct rlimit small = before;
  // Only the soft limit is lowered, because a process without privileges may raise that again up
  // to the hard limit. The settings need ten bytes, so five stop the write part-way.
  small.rlim_cur = 5;
  // By default SIGXFSZ ends the process. With the signal ignored, the write fails with EFBIG
  // instead, whose text is "File too large".
  auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  int result = save_settings();
  // The limit goes back before the handler, so no write meets the small limit with the default
  // action in force. The check comes last, since its own output might go to a file.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous_handler);
  EXPECT_EQ(result, 0);
}

// Whatever fails, the old file stays whole, nothing is left behind and the reason is given.
TEST_F(SettingsFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
  const std::string old_bytes = settings_bytes(-1500, 3000, 450, 60, 2);
  // make prepares the folder and save runs the failing save and checks that it returns 0. The pipe
  // has no process at its other end, so an ordinary blocking open of it would hang the test.
  const struct {
    const char* name;
    void (*make)(const ScratchDir&);
    void (*save)();
    const char* reason;
  } cases[] = {
      {"disk full", [](const ScratchDir&) {}, save_with_file_size_limit,
       "cannot write a temporary file in the current folder: File too large"},
      {"vorq.ini is a folder", [](const ScratchDir& d) { fs::create_directory(d.file("vorq.ini")); },
       [] { EXPECT_EQ(save_settings(), 0); }, "vorq.ini is not a regular file"},
      {"vorq.ini is a named pipe", [](const ScratchDir& d) { mkfifo(d.file("vorq.ini").c_str(), 0644); },
       [] { EXPECT_EQ(save_settings(), 0); }, "vorq.ini is not a regular file"},
      {"links in a loop",
       [](const ScratchDir& d) {
         // The two links point at each other, so following either one ends in ELOOP, the error
         // named in the reason below.
         fs::create_symlink("loop.ini", d.file("vorq.ini"));
         fs::create_symlink("vorq.ini", d.file("loop.ini"));
       },
       [] { EXPECT_EQ(save_settings(), 0); }, "cannot follow vorq.ini: Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    ScratchDir d;
    fs::current_path(d.path());
    d.write("other.ini", old_bytes);
    c.make(d);
    // Only the disk-full case has no vorq.ini by now and gets the old file. The check must not
    // follow links, since fs::exists on the looping path would throw.
    if (!fs::exists(fs::symlink_status(d.file("vorq.ini")))) d.write("vorq.ini", old_bytes);
    // Taken after the setup and before the save, so any name added or removed later is the save's
    // doing.
    std::set<std::string> names = names_in(d.path());
    set_test_values();
    c.save();
    EXPECT_EQ(std::string(settings_save_failure), c.reason) << c.name;
    if (fs::is_regular_file(fs::symlink_status(d.file("vorq.ini")))) {
      EXPECT_EQ(d.read("vorq.ini"), old_bytes) << c.name;
    }
    EXPECT_EQ(names_in(d.path()), names) << c.name;
    EXPECT_EQ(d.read("other.ini"), old_bytes) << c.name << ": a file beside vorq.ini changed";
    fs::current_path(dir_.path());
  }
}

// ---- files its user may not write (needs a user without privileges) ----

const std::string banner_start = "\n VER:1.0 1997";

// status and err are the program's expected exit status and its whole error output. file_mode has
// no effect when has_file is false.
struct UnwritableCase {
  const char* name;
  bool has_file;  // whether there is a vorq.ini
  fs::perms file_mode;
  fs::perms folder_mode;
  int status;
  const char* err;
};

// A file the user has made read-only is left as it is. One the program could
// not read is left too, since the settings it holds were never seen, and that
// is told after the banner like a folder that takes no new file.
TEST(SettingsPermissions, FilesAndFoldersItsUserMayNotWriteOrRead) {
  const std::string stored = settings_bytes(-1500, 3000, 450, 60, 2);
  const char* not_read =
      "vorq: the settings were not saved: vorq.ini could not be read (Permission denied), so it was left as it is\n";
  const UnwritableCase cases[] = {
      {"read-only vorq.ini", true, fs::perms(0444), fs::perms(0755), 0, ""},
      {"write-only vorq.ini", true, fs::perms(0200), fs::perms(0755), 1, not_read},
      {"unreadable vorq.ini", true, fs::perms(0000), fs::perms(0755), 1, not_read},
      {"read-only folder", false, fs::perms::none, fs::perms(0555), 1,
       "vorq: the settings were not saved: cannot create a temporary file in the current folder: Permission denied\n"},
  };
  for (const UnwritableCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    if (c.has_file) dir.write("vorq.ini", stored);
    std::string prefix, why_not;
    // Permission bits do not stop root, so the program has to run as an ordinary user. GTEST_SKIP
    // returns from the test, which drops the remaining cases too.
    if (!unprivileged_prefix(dir, &prefix, &why_not)) GTEST_SKIP() << why_not;
    struct stat before {};
    if (c.has_file) {
      fs::permissions(dir.file("vorq.ini"), c.file_mode);
      // The inode number is kept for later: a new file renamed over vorq.ini would have another
      // one, even with equal bytes and mode.
      stat(dir.file("vorq.ini").c_str(), &before);
    }
    fs::permissions(dir.path(), c.folder_mode);
    HeadlessRun run = run_headless_through(dir, past_title_card + "tap Q\n", prefix);
    // The owner's rights come back before the checks, which list the folder and read from it.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(run.out.rfind(banner_start, 0), 0u) << c.name;
    if (c.has_file) {
      struct stat after {};
      stat(dir.file("vorq.ini").c_str(), &after);
      EXPECT_EQ(after.st_ino, before.st_ino) << c.name << ": the file was replaced";
      EXPECT_EQ(fs::status(dir.file("vorq.ini")).permissions(), c.file_mode) << c.name;
      // The mode has been compared by now, so it can be opened up. Modes 0200 and 0000 would keep
      // an ordinary user's test from reading the bytes.
      fs::permissions(dir.file("vorq.ini"), fs::perms(0644));
      EXPECT_EQ(dir.read("vorq.ini"), stored) << c.name;
    } else {
      // Exactly the data files remain: neither vorq.ini nor a temporary file was made.
      EXPECT_EQ(names_in(dir.path()), std::set<std::string>(data_file_names.begin(), data_file_names.end())) << c.name;
    }
  }
}

}  // namespace
