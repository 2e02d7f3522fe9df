// Whole sessions of vorq-headless: start-up checks, the title card, held keys, shutdown.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"

namespace {

// Start-up until the key loop: the title card dismissed with Space, then the one-second pause.
// The fade-in takes 700 ms before the card waits for its key; after the key come
// the one-second pause and the 1.1-second fade-out.
const std::string past_title = "date 1997 1 5\nwait 1000\ntap Space\nwait 2500\n";

TEST(Startup, MissingDataFilesGiveTheMessageAndStatusZero) {
  const std::vector<std::string> present_sets[] = {
      {}, {"stell.dat", "ori.dat"}, {"stell.dat", "nom.dat"}, {"ori.dat", "nom.dat"}};
  for (const auto& present : present_sets) {
    ScratchDir dir;
    for (const std::string& name : present) dir.write(name, "");
    HeadlessRun run = run_headless(dir, "tap Q\n");
    EXPECT_EQ(run.out, "Errore: Impossibile trovare alcuni tabelle dati.\n") << present.size() << " files";
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(dir.exists("vorq.ini"));
  }
}

TEST(Shutdown, QPrintsTheBannerAndSavesTheSettings) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, past_title + "tap Q\n");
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
  HeadlessRun run = run_headless(dir, past_title + "state s.txt\ntap Q\n");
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
  HeadlessRun run = run_headless(dir, past_title +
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
  HeadlessRun run = run_headless(dir, past_title +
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
    HeadlessRun run = run_headless(dir, std::string("date 1997 1 5\nwait 1000\nstate card.txt\ntap ") + key +
                                            "\nwait 2500\nstate s.txt\ntap Q\n");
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
  HeadlessRun run = run_headless(dir, past_title + "wait 100\n");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err, "");
  EXPECT_EQ(run.out, "");
}

TEST(Script, ReportsAreWrittenAtTheCursor) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, past_title + "snap a.png\nframe a.frame\nvisible a.txt\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.read("a.frame").size(), 640u * 480u + 48u);
  EXPECT_EQ(dir.read("a.png").substr(1, 3), "PNG");
  EXPECT_TRUE(dir.exists("a.txt"));
}

}  // namespace
