// --render --view NAME: the view turned to a named star, constellation,
// Messier object or body, checked against the object's place worked out here
// in double precision; and the names it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/render.h"
#include "display/projection.h"
#include "sky/planets.h"
#include "state/sky_state.h"
#include "support/generated_files.h"
#include "support/headless_run.h"

namespace {

// 15 January 2026, 23:00 at Bologna (UT + 1).
const std::vector<std::string> evening = {"--render", "x.png",  "--date", "2026-01-15", "--time",
                                          "23:00",    "--zone", "1",      "--place",    "44.5,12.2"};
constexpr double evening_jd = 2461056.4166667;  // 22:00 UT
constexpr double latitude_deg = 44.5, east_longitude_deg = 12.2;

struct Horizontal {
  double altitude, azimuth;  // degrees, azimuth from north through east
};

// Altitude and azimuth of a J2000 place at the evening instant, from the mean sidereal time.
Horizontal horizontal_of(double ra, double dec) {
  const double r = M_PI / 180.0;
  const double sidereal =
      std::fmod(280.46061837 + 360.98564736629 * (evening_jd - 2451545.0) + east_longitude_deg, 360.0);
  const double h = (sidereal - ra) * r, d = dec * r, phi = latitude_deg * r;
  const double sin_alt = std::sin(d) * std::sin(phi) + std::cos(d) * std::cos(phi) * std::cos(h);
  const double az =
      std::atan2(-std::cos(d) * std::sin(h), std::sin(d) * std::cos(phi) - std::cos(d) * std::sin(phi) * std::cos(h));
  return {std::asin(sin_alt) / r, std::fmod(az / r + 360.0, 360.0)};
}

// The place of an extract record whose first field is id.
SkyPoint extract_place(const std::string& file, char separator, const std::string& id, int ra_field) {
  for (const auto& f : source_records(file, separator))
    if (f[0] == id) return parse_point(f[ra_field], f[ra_field + 1]);
  return {0, -100};
}

class RenderAim : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(VORQ_DATA_DIR);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    planets_on = false;
  }
  // The options aimed by aim_at_name, or the status it gave.
  static int aim(const std::vector<std::string>& extra, RenderOptions* o, std::string* error) {
    std::vector<std::string> args = evening;
    args.insert(args.end(), extra.begin(), extra.end());
    const RenderStart start{2026, 1, 15, 1, 5, 200, 2, 0, 0};
    if (!parse_render_options(args, start, o, error)) return -1;
    return aim_at_name(o, error);
  }
  std::filesystem::path previous_;
};

TEST_F(RenderAim, EachKindOfNameTurnsTheViewToItsObject) {
  struct Case {
    const char* what;
    const char* name;
    SkyPoint at;       // J2000 degrees
    double tolerance;  // degrees
  };
  // The program's short sidereal-time formula, in whole minutes, puts its sky within a degree of this one.
  const Case cases[] = {
      {"a star, Italian form", "Sirio", extract_place("stars.txt", ' ', "32349", 1), 1.2},
      {"a star, IAU name, any case", "SIRIUS", extract_place("stars.txt", ' ', "32349", 1), 1.2},
      {"a star high up", "Capella", extract_place("stars.txt", ' ', "24608", 1), 1.2},
      {"a Messier object", "M42", extract_place("messier.txt", ' ', "M42", 1), 1.2},
      // A constellation's label anchor lies some degrees from the label's middle.
      {"a constellation", "Orione", extract_place("constellations.txt", '\t', "Ori", 3), 4.0},
      {"a constellation of two words", "cane maggiore", extract_place("constellations.txt", '\t', "CMa", 3), 5.0},
  };
  for (const Case& c : cases) {
    RenderOptions o;
    std::string error;
    ASSERT_EQ(aim({"--view", c.name}, &o, &error), 0) << c.what << ": " << error;
    const Horizontal want = horizontal_of(c.at.ra < 0 ? c.at.ra + 360 : c.at.ra, c.at.dec);
    ASSERT_GT(want.altitude, 5.0) << c.what << ": the case must be above the horizon";
    const double az_error = std::remainder(o.azimuth / 100.0 - want.azimuth, 360.0);
    EXPECT_LT(std::fabs(az_error) * std::cos(want.altitude * M_PI / 180), c.tolerance)
        << c.what << ": azimuth " << o.azimuth / 100.0 << " for " << want.azimuth;
    const double centre = std::fmin(std::fmax(want.altitude - 30.0, 0.0), 60.0);
    EXPECT_NEAR(o.altitude / 100.0, centre, c.tolerance) << c.what << ": the view's altitude";
    EXPECT_TRUE(o.view_given) << c.what;
  }
}

// Jupiter, a few days after opposition, stands in the picture the aimed view shows.
TEST_F(RenderAim, ABodyWithThePlanetsStandsInThePicture) {
  RenderOptions o;
  std::string error;
  ASSERT_EQ(aim({"--planets", "--view", "giove"}, &o, &error), 0) << error;
  constexpr int jupiter = first_planet + 3;
  fill_view_frame(static_cast<int16_t>(o.azimuth), static_cast<int16_t>(o.altitude));
  ASSERT_EQ(project_object(Bodies.altitude[jupiter], Bodies.azimuth[jupiter]), 1);
  EXPECT_NEAR(screen_x, 320, 2);
  EXPECT_GT(screen_y, 100);
  EXPECT_LT(screen_y, 439);
}

// Without --planets the view turns to the body all the same, and says so.
TEST_F(RenderAim, ABodyWithoutThePlanetsTurnsTheViewAlike) {
  RenderOptions with, without;
  std::string error;
  ASSERT_EQ(aim({"--planets", "--view", "Jupiter"}, &with, &error), 0) << error;
  EXPECT_EQ(with.hidden_body, "");
  error.clear();
  ASSERT_EQ(aim({"--view", "Jupiter"}, &without, &error), 0) << error;
  EXPECT_EQ(without.azimuth, with.azimuth);
  EXPECT_EQ(without.altitude, with.altitude);
  EXPECT_EQ(without.hidden_body, "Giove");
  EXPECT_EQ(error, "--view Jupiter: drawn only with --planets");
  EXPECT_FALSE(without.planets);
}

// What the picture cannot show is said in one line: refused with status 2,
// or, for an object behind the landscape or a body without --planets, made
// with status 0.
TEST(RenderAimRefusals, OneLineAndStatusTwoOrANoteWhenBehindTheLandscape) {
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    const char* says;
    int status;
  };
  const Case cases[] = {
      {"below the horizon", {"--view", "Antares"}, "below the horizon", 2},
      {"a body below the horizon", {"--planets", "--view", "Sole"}, "below the horizon", 2},
      {"above the horizon, under the drawn sky",
       {"--view", "Vindemiatrix"},
       "too low to be shown at that instant (1.",
       2},
      {"under the drawn sky, not below the horizon", {"--view", "Naos"}, "(2.7 degrees up)", 2},
      {"behind the landscape", {"--view", "Eltanin"}, "6.2 degrees up, behind the landscape", 0},
      {"no such name", {"--view", "Nessuna"}, "no star, constellation", 2},
      {"no such Messier number", {"--view", "M111"}, "no star, constellation", 2},
      {"a body without --planets: the view turns", {"--view", "Giove"}, "--view Giove: drawn only with --planets", 0},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    dir.add_data_files({"nomi.dat"});
    std::string options;
    std::vector<std::string> args = evening;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    for (const std::string& a : args) options += a + " ";
    HeadlessRun run = run_headless(dir, "", options);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": one line, got " << run.err;
    EXPECT_EQ(dir.exists("x.png"), c.status == 0) << c.what;
  }
}

// A picture aimed by name, with the names and the night colours, is made.
TEST(RenderAimRefusals, APictureAimedByNameIsMade) {
  ScratchDir dir;
  dir.add_data_files();
  dir.add_data_files({"nomi.dat"});
  std::string options;
  for (const std::string& a : evening) options += a + " ";
  HeadlessRun run = run_headless(dir, "", options + "--view Betelgeuse --names --night --constellations");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(dir.exists("x.png"));
  ScratchDir no_names;
  no_names.add_data_files();
  run = run_headless(no_names, "", options + "--view Vega");
  EXPECT_EQ(run.status, 1) << "a name needs nomi.dat";
  EXPECT_NE(run.err.find("nomi.dat"), std::string::npos) << run.err;
}

}  // namespace
