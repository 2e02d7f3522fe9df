// The INFO panel's lines for every star, Messier object, constellation and
// body at one instant: each fits inside the panel's frame with two pixels to
// spare (text_margins_test measures the drawn panel of the widest).
#include "ui/info_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/graphics.h"
#include "shell/shell.h"
#include "sky/designations.h"
#include "sky/ephemeris.h"
#include "sky/names.h"
#include "sky/sky_pass.h"
#include "state/sky_state.h"

namespace {

// The panel's frame runs from x 170 to 470; its lines start at x 182.
constexpr int text_left = 182;
constexpr int last_allowed = 470 - 1 - 2;

TEST(InfoPanelLines, EveryObjectsLinesFitInsideTheFrame) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(VORQ_DATA_DIR);
  ASSERT_TRUE(load_tables());
  ASSERT_TRUE(load_names());
  std::filesystem::current_path(previous);
  // 15 January 2026, 22:00 at Bologna (UT + 1).
  julian_day = 2461056.4166667;
  latitude = 4450;
  longitude = -1220;
  time_zone = 1;
  derive_declination_bounds();
  compute_sky(dec_min, dec_max);
  settextstyle(small_font, horizontal_text, 4);
  int widest = 0;
  std::string widest_line;
  auto check = [&](const SkyObject& o) {
    describe_object(o);
    for (int i = 1; i < info_line_count; ++i) {
      const int w = textwidth(info_lines[i]);
      if (w > widest) {
        widest = w;
        widest_line = info_lines[i];
      }
    }
  };
  for (int s = 0; s < star_count; ++s) check({object_star, static_cast<int16_t>(s)});
  for (int m = 0; m < messier_total; ++m) check({object_messier, static_cast<int16_t>(m)});
  for (int c = 0; c < constellation_total; ++c) check({object_constellation, static_cast<int16_t>(c)});
  for (int b = 0; b < body_count; ++b) check({object_body, static_cast<int16_t>(b)});
  EXPECT_LE(text_left + widest - 1, last_allowed)
      << "wanted every line to end at or before x = " << last_allowed << ", got x = " << text_left + widest - 1
      << " for '" << widest_line << "'";
}

}  // namespace
