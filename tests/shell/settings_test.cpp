// The settings file vorq.ini: what load_settings accepts and what save_settings leaves on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "shell/settings.h"
#include "shared/sky_state.h"
#include "support/headless_run.h"

namespace {

std::string settings_bytes(int16_t lon, int16_t lat, int16_t view, int16_t step, int16_t zone) {
  std::string b;
  for (int16_t v : {lon, lat, view, step, zone}) {
    b += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
    b += static_cast<char>(static_cast<uint16_t>(v) >> 8);
  }
  return b;
}

// Runs each test in a scratch folder, since the file lives in the current directory.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  ScratchDir dir_;
  std::filesystem::path previous_;
};

struct LoadCase {
  const char* name;
  std::string bytes;
  int wanted;
};

TEST_F(SettingsFile, RangeTests) {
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
      {"large steps", settings_bytes(0, 0, 32767, 32767, 0), 1},
      {"zero steps", settings_bytes(0, 0, 0, 0, 0), 1},
      {"negative view step", settings_bytes(0, 0, -200, 5, 0), 0},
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
  dir_.write("vorq.ini", settings_bytes(-1500, -3345, 450, 60, -5));
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(longitude, -1500);
  EXPECT_EQ(latitude, -3345);
  EXPECT_EQ(view_step, 450);
  EXPECT_EQ(time_step_minutes, 60);
  EXPECT_EQ(time_zone, -5);
}

TEST_F(SettingsFile, MissingFileChangesNothing) {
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
  save_settings();
  const unsigned char wanted[] = {0x3C, 0xFB, 0x62, 0x11, 0xC8, 0x00, 0x05, 0x00, 0x01, 0x00};
  EXPECT_EQ(dir_.read("vorq.ini"), std::string(reinterpret_cast<const char*>(wanted), sizeof wanted));
  EXPECT_FALSE(dir_.exists("vorq.ini.new"));
}

TEST_F(SettingsFile, SaveThenLoadRoundTrips) {
  longitude = 7399;
  latitude = -8999;
  view_step = 3000;
  time_step_minutes = 32000;
  time_zone = -12;
  save_settings();
  longitude = latitude = view_step = time_step_minutes = time_zone = 0;
  ASSERT_EQ(load_settings(), 1);
  EXPECT_EQ(longitude, 7399);
  EXPECT_EQ(latitude, -8999);
  EXPECT_EQ(view_step, 3000);
  EXPECT_EQ(time_step_minutes, 32000);
  EXPECT_EQ(time_zone, -12);
}

// A write that cannot complete leaves the previous settings whole.
TEST_F(SettingsFile, FailedWriteKeepsThePreviousFile) {
  std::string previous = settings_bytes(-1500, 3000, 450, 60, 2);
  dir_.write("vorq.ini", previous);
  std::filesystem::create_directory(dir_.file("vorq.ini.new"));  // the temporary file cannot be made
  latitude = 100;
  save_settings();
  EXPECT_EQ(dir_.read("vorq.ini"), previous);
}

TEST_F(SettingsFile, UnwritableDirectoryIsPassedOverSilently) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  save_settings();
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
  EXPECT_FALSE(dir_.exists("vorq.ini"));
}

}  // namespace
