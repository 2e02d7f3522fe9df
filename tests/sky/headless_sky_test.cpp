// The sky model as the headless twin reports it: the state after start-up and
// after a held Page Up, and the visible list of the final instant.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "shell/shell.h"
#include "sky/catalogue.h"
#include "sky/sky_pass.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "support/generated_tables.h"
#include "support/headless_run.h"

namespace {

constexpr int entries = 8173;

// A catalogue spread evenly over the sphere, stars of every class.
std::string synthetic_catalogue() {
  std::string bytes;
  auto word = [&bytes](int v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  for (int i = 0; i < entries; ++i) {
    word(static_cast<int>(std::lround(std::asin(1.0 - 2.0 * (i + 0.5) / entries) * 18000.0 / M_PI)));
  }
  for (int i = 0; i < entries; ++i)
    word(static_cast<int>(std::lround(std::fmod(i * 137.50776405, 360.0) * 100.0)) % 36000);
  for (int i = 0; i < entries; ++i) bytes.push_back(static_cast<char>(1 + i % 12));
  return bytes;
}

std::string settings_file(int longitude_cd, int latitude_cd, int view, int step, int zone) {
  std::string bytes;
  for (int v : {longitude_cd, latitude_cd, view, step, zone}) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  return bytes;
}

std::string visible_list_text() {
  std::string text;
  char line[64];
  for (int i = 0; i < vis_count; ++i) {
    std::snprintf(line, sizeof line, "%d %u %u\n", VisibleList.altitude[i],
                  static_cast<unsigned>(VisibleList.azimuth[i]), static_cast<unsigned>(VisibleList.object_code[i]));
    text += line;
  }
  return text;
}

TEST(HeadlessSky, StateAndVisibleListFollowEveryStepOfAHeldPageUp) {
  // The fade-in takes 700 ms before the title card waits for its key, and the key is
  // followed by a pause and the fade-out.
  ScratchDir dir;
  dir.add_data_files();
  dir.write("stell.dat", synthetic_catalogue());
  // 70 degrees west, 33.5 degrees south, steps of 37 minutes, UT - 5 hours.
  dir.write("vorq.ini", settings_file(7000, -3350, 500, 37, -5));
  HeadlessRun run = run_headless(dir,
                                 "date 2000 2 28\n"
                                 "wait 1000\n"
                                 "tap Space\n"
                                 "wait 2500\n"
                                 "state start.txt\n"
                                 "down PgUp\n"
                                 "wait 400\n"
                                 "up PgUp\n"
                                 "wait 200\n"
                                 "state stepped.txt\n"
                                 "visible visible.txt\n"
                                 "tap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::string start = dir.read("start.txt");
  std::string stepped = dir.read("stepped.txt");

  // 22:00 local on 28 February 2000 is 03:00 UT on the 29th.
  EXPECT_EQ(state_value(start, "julian_day"), "2451603.625000");
  EXPECT_EQ(state_value(start, "ut").substr(0, 13), "2000 2 29 3 0");
  EXPECT_EQ(state_value(start, "local").substr(0, 14), "2000 2 28 22 0");
  EXPECT_EQ(state_value(start, "dec_max"), "5250");

  // Redo in this process what the program did: the same catalogue, place and steps.
  load_generated_tables();
  ASSERT_EQ(load_in_folder(dir.path(), load_catalogue), 1);
  longitude = 7000;
  latitude = -3350;
  time_zone = -5;
  time_step_minutes = 37;
  derive_time_step_days();
  derive_declination_bounds();
  julian_day = date_to_jd(2000, 2, 28, 22, 0) - time_zone / 24.0;
  jd_to_calendar(julian_day);
  compute_sky(dec_min, dec_max);
  EXPECT_EQ(state_value(start, "local_sidereal_time"), std::to_string(static_cast<uint16_t>(local_sidereal_time)));
  EXPECT_EQ(state_value(start, "vis_count"), std::to_string(vis_count));

  double elapsed = std::stod(state_value(stepped, "julian_day")) - std::stod(state_value(start, "julian_day"));
  long steps = std::lround(elapsed / time_step_days);
  ASSERT_GE(steps, 2) << "a held Page Up repeats the step";
  for (long i = 0; i < steps; ++i) {
    julian_day += time_step_days;
    compute_sky(dec_min, dec_max);
  }
  EXPECT_EQ(state_value(stepped, "local_sidereal_time"), std::to_string(static_cast<uint16_t>(local_sidereal_time)));
  EXPECT_EQ(state_value(stepped, "vis_count"), std::to_string(vis_count));
  EXPECT_EQ(dir.read("visible.txt"), visible_list_text());
}

}  // namespace
