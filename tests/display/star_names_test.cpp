// The bright stars' names in a real sky: each name stands just right of its
// star's drawn pixel (or left of it where a name is in the way), in its own
// grey, clear of the other names, the status line and the panorama, over no
// star's pixel, one name where two named stars share a pixel; and with the
// option off the frame is the same as before.
#include "display/star_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "astro/calendar.h"
#include "display/horizon.h"
#include "display/planes.h"
#include "display/projection.h"
#include "display/scene.h"
#include "platform/graphics.h"
#include "shell/shell.h"
#include "sky/catalogue.h"
#include "sky/sky_pass.h"
#include "sky/transform.h"
#include "state/sky_state.h"
#include "support/generated_files.h"
#include "support/headless_run.h"
#include "support/plane_snapshots.h"
#include "support/screen_frames.h"

namespace {

constexpr int name_offset_x = 4;  // from a star's centre to its name's left edge: arm and gap
constexpr int name_rise = 4;      // the name's top above the star's centre

struct NamedSky {
  Frame with, without;  // the same view with the names and without them
};

class StarNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(VORQ_DATA_DIR);
    ASSERT_EQ(load_tables(), 1);
    ASSERT_EQ(load_names(), 1);
    std::filesystem::current_path(previous);
    enter_graphics_mode();
  }

  // Bologna, 15 January 2026 at 20:30 local time.
  void SetUp() override {
    latitude = 4450;
    longitude = -1220;
    time_zone = 1;
    bright_mode = 0xFF;
    set_instant(date_to_jd(2026, 1, 15, 19, 30));
  }
  // The sidereal time takes the year from the calendar fields, as after any change of instant.
  static void set_instant(double jd) {
    julian_day = jd;
    jd_to_calendar(jd);
    derive_declination_bounds();
    compute_sky(dec_min, dec_max);
  }
  void TearDown() override { star_names_on = false; }

  static Frame sky(int16_t azimuth, int16_t altitude, uint8_t names) {
    star_names_on = names;
    draw_sky(azimuth, altitude);
    star_names_on = false;
    return capture_frame();
  }
  // One view drawn without the names and with them.
  static NamedSky named_sky(int16_t azimuth, int16_t altitude) {
    const Frame without = sky(azimuth, altitude, 0);
    return {sky(azimuth, altitude, 1), without};
  }
};

// The ink of text as outtextxy draws it at the top-left corner.
Frame ink_of(const char* text) {
  clear_screen_planes();
  setcolor(star_name_colour);
  outtextxy(0, 0, text);
  return capture_frame();
}

bool star_slot(uint8_t slot) { return slot >= 2 && slot <= 14; }

// Whether the names in the text's box, top-left corner at (x, y), are
// exactly the ink of the text: its inked pixels in the names' grey or still
// a star's, the others as the sky without names shows them.
bool text_at(const NamedSky& sky, const Frame& ink, int width, int x, int y) {
  for (int dy = 0; dy < 9; ++dy) {
    for (int dx = 0; dx < width; ++dx) {
      const int fx = x + dx, fy = y + dy;
      if (fx < 0 || fy < 0 || fx >= screen_width || fy >= screen_height) return false;
      const uint8_t named = sky.with[fy * screen_width + fx], plain = sky.without[fy * screen_width + fx];
      const bool inked = ink[dy * screen_width + dx] == star_name_colour;
      const bool fits = inked ? named == star_name_colour || (star_slot(plain) && named == plain) : named == plain;
      if (!fits) return false;
    }
  }
  return true;
}

// Where text stands in the frame: its top-left corner, or (-1, -1).
std::pair<int, int> find_text(const NamedSky& sky, const char* text) {
  const Frame ink = ink_of(text);
  const int width = textwidth(text);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (text_at(sky, ink, width, x, y)) return {x, y};
    }
  }
  return {-1, -1};
}

// Where the named star's entry projects in the view drawn last.
std::pair<int, int> star_position(const char* name) {
  const int record = find_name(name);
  if (record < 0) return {-1, -1};
  const int entry = Names.entry[record];
  int16_t altitude = 0;
  uint16_t azimuth = 0;
  const int16_t hour = hour_angle(static_cast<uint16_t>(local_sidereal_time), Catalogue.right_ascension[entry]);
  if (!horizontal_position(Catalogue.declination[entry], hour, &altitude, &azimuth)) return {-1, -1};
  if (!project_object(altitude, azimuth)) return {-1, -1};
  return {screen_x, screen_y};
}

TEST_F(StarNames, EachNameStandsJustRightOfItsStarsPixel) {
  struct Case {
    const char* name;
    int16_t azimuth, altitude;  // the view, centidegrees
  };
  // Facing south-east at the horizon, and higher up towards Orion and the Twins.
  const Case cases[] = {
      {"Sirio", 15000, 0},     {"Betelgeuse", 15000, 0}, {"Rigel", 15000, 0},        {"Procione", 15000, 0},
      {"Bellatrix", 15000, 0}, {"Saiph", 15000, 0},      {"Aldebaran", 15000, 2000}, {"Polluce", 9000, 2000},
      {"Castore", 9000, 2000}, {"Capella", 9000, 4000},
  };
  for (const Case& c : cases) {
    const NamedSky frame = named_sky(c.azimuth, c.altitude);
    const auto [star_x, star_y] = star_position(c.name);
    ASSERT_GE(star_x, 0) << c.name << ": not in the view";
    const auto [x, y] = find_text(frame, c.name);
    EXPECT_EQ(x, star_x + name_offset_x) << c.name << ": the name's left edge";
    EXPECT_EQ(y, star_y - name_rise) << c.name << ": the name's top";
    EXPECT_GE(frame.with[star_y * screen_width + star_x], 3) << c.name << ": no star drawn where the entry projects";
  }
}

// Alnilam's name, drawn first, lies where Alnitak's would go on its right,
// so Alnitak's goes to the left of its star.
TEST_F(StarNames, ANameInTheWayMovesTheNextToTheLeft) {
  set_instant(date_to_jd(2026, 1, 15, 22, 30));
  const NamedSky frame = named_sky(18500, 1000);
  const auto [star_x, star_y] = star_position("Alnitak");
  const auto [x, y] = find_text(frame, "Alnitak");
  ASSERT_GE(x, 0) << "Alnitak's name is not drawn";
  EXPECT_EQ(x + textwidth("Alnitak"), star_x - name_offset_x) << "its right edge";
  EXPECT_EQ(y, star_y - name_rise);
  const auto [alnilam_x, alnilam_y] = find_text(frame, "Alnilam");
  EXPECT_LT(std::abs(alnilam_y - y), 10) << "Alnilam's name beside it";
  EXPECT_LT(std::abs(alnilam_x - (star_x + name_offset_x)), 40) << "Alnilam's name where Alnitak's would go";
}

// Toliman stands on the pixel of Rigil Kentaurus, the brighter: from Sydney
// the pixel gets that one name, and Toliman none.
TEST_F(StarNames, TwoNamedStarsOnOnePixelGetTheBrightersNameAlone) {
  latitude = -3390;
  longitude = -15120;
  time_zone = 10;
  set_instant(date_to_jd(2026, 5, 15, 12, 0));
  const NamedSky south = named_sky(18000, 1500);
  ASSERT_EQ(star_position("Toliman"), star_position("Rigil Kentaurus")) << "one pixel";
  const auto [rx, ry] = find_text(south, "Rigil Kentaurus");
  EXPECT_GE(rx, 0) << "Rigil Kentaurus";
  EXPECT_EQ(find_text(south, "Toliman"), std::make_pair(-1, -1)) << "Toliman named too";
}

// A name lies whole on the screen, clear of its last column: Phecda's would
// end there on the right of its star, so it stands on the left.
TEST_F(StarNames, ANameThatWouldReachTheLastColumnGoesToTheLeft) {
  set_instant(date_to_jd(2026, 1, 15, 20, 30));
  constellations_on = 0xFF;
  const NamedSky there = named_sky(600, 0);
  constellations_on = 0;
  const auto [star_x, star_y] = star_position("Phecda");
  const auto [x, y] = find_text(there, "Phecda");
  ASSERT_GE(x, 0) << "Phecda's name is not drawn";
  EXPECT_EQ(x + textwidth("Phecda"), star_x - name_offset_x) << "its right edge";
  EXPECT_EQ(y, star_y - name_rise);
  for (int row = 0; row < screen_height; ++row) {
    const int at = row * screen_width + screen_width - 1;
    EXPECT_EQ(there.with[at], there.without[at]) << "a name's pixel in the last column, row " << row;
  }
}

// No name covers another, a star's pixel, a label, the status line's rows or
// the panorama, in views all round.
TEST_F(StarNames, NamesKeepClearOfEachOtherTheStarsTheStatusLineAndThePanorama) {
  for (int azimuth = 0; azimuth < 36000; azimuth += 4500) {
    for (int16_t altitude : {0, 3000, 6000}) {
      const Frame without = sky(static_cast<int16_t>(azimuth), altitude, 0);
      const Frame with = sky(static_cast<int16_t>(azimuth), altitude, 1);
      int drawn = 0;
      for (int i = 0; i < screen_width * screen_height; ++i) {
        if (with[i] == without[i]) continue;
        ++drawn;
        const int y = i / screen_width;
        ASSERT_EQ(with[i], star_name_colour) << "a name in another slot at " << i % screen_width << "," << y;
        ASSERT_TRUE(without[i] == 0 || without[i] == line_colour)
            << "a name over slot " << int(without[i]) << " at " << i % screen_width << "," << y;
        ASSERT_GE(y, 15) << "a name in the status line's rows";
        ASSERT_LE(y, horizon_row) << "a name over the panorama";
      }
      if (altitude == 3000) {
        EXPECT_GT(drawn, 0) << "no name at all facing " << azimuth;
      }
    }
  }
}

TEST_F(StarNames, OffTheFrameIsAsBefore) {
  const Frame plain = sky(15000, 0, 0);
  const Frame named = sky(15000, 0, 1);
  const Frame again = sky(15000, 0, 0);
  EXPECT_EQ(frame_difference(again, plain), "");
  EXPECT_NE(frame_difference(named, plain), "");
}

// A damaged names file is refused whole: nothing of it is used.
// Names looked up as typed or pasted: any case, accents, decomposed marks and
// direction marks, blanks as they come.
TEST_F(StarNames, NamesAreFoundAsPeopleTypeThem) {
  struct Case {
    const char* typed;
    const char* name;  // the table's name found, or "" for none
  } cases[] = {
      {"Vega", "Vega"},
      {"VEGA", "Vega"},
      {"Véga", "Vega"},
      {"Ve\u0301ga", "Vega"},
      {"\u200FSirio", "Sirio"},
      {"stella  polare", "Stella Polare"},
      {"Stella-Polare", "Stella Polare"},
      {"Vegas", ""},
  };
  for (const Case& c : cases) {
    const int record = find_name(c.typed);
    const std::string got = record < 0 ? "" : Names.text[record];
    EXPECT_EQ(got, c.name) << "typed " << c.typed;
  }
}

TEST(NamesFileLoading, DamagedFilesAreRefusedWhole) {
  const std::string good = data_file("nomi.dat");
  ASSERT_GT(good.size(), 2u + name_record_bytes);
  auto with_byte = [&](size_t at, char value) {
    std::string bytes = good;
    bytes[at] = value;
    return bytes;
  };
  const size_t first = 2;  // the first record
  struct Case {
    const char* what;
    std::string bytes;
    int loaded;
  };
  const Case cases[] = {
      {"the file as built", good, 1},
      {"cut short by a byte", good.substr(0, good.size() - 1), 0},
      {"a byte too many", good + std::string(1, '\0'), 0},
      {"empty", "", 0},
      {"a count above the capacity", with_byte(1, 0x7F), 0},
      {"an unknown kind", with_byte(first + 2, 9), 0},
      {"an empty name", with_byte(first + 3, 0), 0},
      {"a name without its end",
       good.substr(0, first + 3) + std::string(name_text_bytes, 'A') + good.substr(first + name_record_bytes), 0},
      {"an entry past the catalogue", with_byte(first + 1, static_cast<char>(0x7F)), 0},
  };
  const std::filesystem::path previous = std::filesystem::current_path();
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("nomi.dat", c.bytes);
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(load_names(), c.loaded) << c.what;
    EXPECT_EQ(name_count > 0, c.loaded == 1) << c.what << ": " << name_count << " names kept";
    std::filesystem::current_path(previous);
  }
  ScratchDir none;
  std::filesystem::current_path(none.path());
  EXPECT_EQ(load_names(), 0) << "no file";
  std::filesystem::current_path(previous);
}

}  // namespace
