// The code-255 entries of the generated catalogue, seen through the real
// transform and projection: a frame's line section ends only at a code-255
// entry that is drawn, so one must be drawn in every frame before any star or
// label. The sweep covers every view azimuth in 5-degree steps, view altitudes
// 0 to 60 degrees in 10-degree steps, latitudes from -89 to 89 degrees in
// 10-degree steps and every two hours of a day: about 100,000 frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "display/projection.h"
#include "shell/shell.h"
#include "sky/catalogue.h"
#include "sky/sky_pass.h"
#include "sky/trig.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "support/generated_files.h"
#include "support/generated_tables.h"

namespace {

constexpr double first_instant = 2461041.5;  // 2026 January 1, 0h UT
constexpr int16_t default_longitude = -1220;

struct SweepResult {
  long frames = 0;
  long frames_without_sentinel = 0;
  long spurious_lines = 0;
  int largest_visible = 0;  // the longest visible list of the sweep
  std::string first_fault;
};

class SkyCoverage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    load_generated_tables();
    load_generated_catalogue();
    codes_.assign(Catalogue.object_code, Catalogue.object_code + catalogue_count);
    first_sentinel_ = 0;
    while (first_sentinel_ < catalogue_count && codes_[first_sentinel_] != 255) ++first_sentinel_;
    stars_begin_ = first_sentinel_;
    while (stars_begin_ < catalogue_count && codes_[stars_begin_] == 255) ++stars_begin_;
  }

  // Which catalogue entry each entry of the visible list comes from. The
  // transform copies the code and does not look at it, so two passes with
  // the low and the high byte of the entry's index as its code tell. A first
  // pass brings the calendar fields, which the sidereal time reads, up to date.
  static std::vector<int> visible_indices() {
    compute_sky(dec_min, dec_max);
    std::vector<int> index;
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < catalogue_count; ++i)
        Catalogue.object_code[i] = static_cast<uint8_t>(pass == 0 ? i & 0xFF : i >> 8);
      compute_sky(dec_min, dec_max);
      if (pass == 0) index.assign(VisibleList.object_code, VisibleList.object_code + vis_count);
      EXPECT_EQ(static_cast<size_t>(vis_count), index.size()) << "the two passes saw different skies";
      for (int k = 0; pass == 1 && k < vis_count && k < static_cast<int>(index.size()); ++k)
        index[k] |= VisibleList.object_code[k] << 8;
    }
    for (int i = 0; i < catalogue_count; ++i) Catalogue.object_code[i] = codes_[i];
    return index;
  }

  // Draws the frame as far as its first drawn code-255 entry, the way the
  // line section's state goes: a fault is a star or label drawn before it, or
  // a line joining two vertices that are not neighbours in one polyline.
  static void sweep_frame(const std::vector<int>& index, int16_t az, int16_t alt, SweepResult& r) {
    fill_view_frame(az, alt);
    ++r.frames;
    uint8_t prev_code = 254;
    int prev_index = -1;
    for (int k = 0; k < vis_count; ++k) {
      if (!project_object(VisibleList.altitude[k], VisibleList.azimuth[k])) continue;
      int i = index[k];
      uint8_t code = codes_[i];
      if (code == 255) return;
      if (i >= stars_begin_) break;
      if (static_cast<uint8_t>(prev_code + 1) == code && prev_index != i - 1) {
        ++r.spurious_lines;
        note(r, "line from entry " + std::to_string(prev_index) + " to entry " + std::to_string(i), az, alt);
      }
      prev_code = code;
      prev_index = i;
    }
    ++r.frames_without_sentinel;
    note(r, "no code-255 entry drawn before the stars", az, alt);
  }

  static void note(SweepResult& r, const std::string& what, int16_t az, int16_t alt) {
    if (!r.first_fault.empty()) return;
    std::ostringstream s;
    s << what << " at latitude " << latitude << ", julian day " << std::fixed << std::setprecision(4) << julian_day
      << ", view azimuth " << static_cast<uint16_t>(az) << ", view altitude " << alt;
    r.first_fault = s.str();
  }

  static std::vector<uint8_t> codes_;
  static int first_sentinel_;
  static int stars_begin_;
};
std::vector<uint8_t> SkyCoverage::codes_;
int SkyCoverage::first_sentinel_;
int SkyCoverage::stars_begin_;

TEST_F(SkyCoverage, EveryFrameDrawsASentinelBeforeAnyStarOrLabel) {
  ASSERT_LT(first_sentinel_, stars_begin_) << "no code-255 entry in the catalogue";
  SweepResult r;
  longitude = default_longitude;
  for (int16_t lat = -8900; lat <= 8900; lat += 1000) {
    latitude = lat;
    derive_declination_bounds();
    for (int hour = 0; hour < 24; hour += 2) {
      julian_day = first_instant + hour / 24.0;
      std::vector<int> index = visible_indices();
      r.largest_visible = std::max<int>(r.largest_visible, vis_count);
      for (int az = 0; az < 36000; az += 500)
        for (int alt = 0; alt <= 6000; alt += 1000)
          sweep_frame(index, static_cast<int16_t>(az), static_cast<int16_t>(alt), r);
    }
  }
  RecordProperty("largest_visible_list", r.largest_visible);
  EXPECT_EQ(r.frames, 18L * 12 * 72 * 7);
  EXPECT_EQ(r.frames_without_sentinel, 0) << r.first_fault;
  EXPECT_EQ(r.spurious_lines, 0) << r.first_fault;
}

// At a few instants of southern latitudes, where the sky above the horizon is
// richest in stars, more entries qualify than the visible list holds. The
// stars come brightest first, so what the full list leaves out is only the
// faintest class, at the catalogue's end.
TEST_F(SkyCoverage, AFullVisibleListLeavesOutOnlyTheFaintestStars) {
  longitude = default_longitude;
  latitude = -6000;
  derive_declination_bounds();
  julian_day = first_instant + 1170 / 1440.0;
  std::vector<int> index = visible_indices();
  ASSERT_EQ(vis_count, visible_capacity) << "this instant no longer fills the list";
  int first_faintest = stars_begin_;
  while (first_faintest < catalogue_count && codes_[first_faintest] != 12) ++first_faintest;
  EXPECT_GE(index.back(), first_faintest);
}

}  // namespace
