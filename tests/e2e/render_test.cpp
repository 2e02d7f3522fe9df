// vorq-headless --render: its pictures against those of hand-written scripts
// that make the same settings with the same keys, and its answers to bad input.
#include "backends/headless/render.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/png_pictures.h"
#include "support/settings_bytes.h"
#include "support/small_city_file.h"
#include "support/small_disk.h"

namespace {

// Start-up until the key loop, then the settings dialog opened.
const std::string into_the_dialog = title_card_dismissed + "tap Space\nwait 100\n";

std::string press(const std::string& key) { return "down " + key + "\nwait 5\nup " + key + "\nwait 100\n"; }

// A time step of 0 makes the closing Page Up draw the status line without
// moving the instant, however often a tap repeats it.
const std::string step_zero_and_ok =
    repeat("tap Down", 5) + edit_row("0") + repeat("tap Down", 3) + "tap Enter\nwait 100\n";
const std::string page_up_and_snap = "tap PgUp\nwait 100\nsnap want.png\ntap Q\n";

// A picture of the program's screen, read whole.
bool is_screen_picture(const PngPicture& p) { return p.error.empty() && p.width == 640 && p.height == 480; }

// "" when equal, else where and how the first pixel differs.
std::string compare_pictures(const std::vector<uint8_t>& want, const std::vector<uint8_t>& got) {
  if (want.size() != got.size()) return "sizes " + std::to_string(want.size()) + " and " + std::to_string(got.size());
  int differing = 0;
  std::string first;
  for (size_t i = 0; i < want.size(); i += 3) {
    if (want[i] == got[i] && want[i + 1] == got[i + 1] && want[i + 2] == got[i + 2]) continue;
    if (differing++ == 0) {
      const size_t px = i / 3;
      first = "first at (" + std::to_string(px % 640) + ", " + std::to_string(px / 640) + "): wanted " +
              std::to_string(want[i]) + "," + std::to_string(want[i + 1]) + "," + std::to_string(want[i + 2]) +
              " got " + std::to_string(got[i]) + "," + std::to_string(got[i + 1]) + "," + std::to_string(got[i + 2]);
    }
  }
  return differing ? std::to_string(differing) + " pixels differ, " + first : "";
}

// The names in dir besides the data files.
std::vector<std::string> other_files(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    bool data = false;
    for (const char* d : data_file_names) data = data || name == d;
    if (!data) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct PictureCase {
  const char* name;
  std::vector<std::string> options;
  std::string script;  // the same settings by hand, ending in `snap want.png`
};

TEST(Render, PictureEqualsTheSnapOfTheSameKeysByHand) {
  const PictureCase cases[] = {
      // The program starts at 22:00 of the clock's date at the default place: nothing to type but the step.
      {"defaults", {}, into_the_dialog + step_zero_and_ok + page_up_and_snap},
      {"date, time and a place north and east",
       {"--date", "2000-06-21", "--time", "23:30", "--place", "45.07N,7.7E"},
       "date 2000 6 21\n" + into_the_dialog + edit_row("2000 6 21 23 30") + repeat("tap Down", 4) +
           edit_row("45 4 -7 42") + "tap Down\n" + edit_row("0") + repeat("tap Down", 3) + "tap Enter\nwait 100\n" +
           page_up_and_snap},
      {"a southern place and its zone",
       {"--date=1997-01-05", "--time=21:00", "--zone=10", "--place=33.9S,151.2E"},
       "date 1997 1 5\n" + into_the_dialog + repeat("tap Down", 2) + edit_row("10") + repeat("tap Up", 2) +
           edit_row("1997 1 5 21 0") + repeat("tap Down", 4) + edit_row("-33 54 -151 12") + "tap Down\n" +
           edit_row("0") + repeat("tap Down", 3) + "tap Enter\nwait 100\n" + page_up_and_snap},
      // 180.02 degrees and 10 exactly: a 20-degree step, nine turns right and one raise.
      {"a view with the constellations",
       {"--date", "1997-01-05", "--view", "180,10", "--constellations"},
       "date 1997 1 5\n" + into_the_dialog + edit_row("1997 1 5 22 0") + repeat("tap Down", 5) + edit_row("0") +
           "tap Down\n" + edit_row("20") + repeat("tap Down", 2) + "tap Enter\nwait 100\n" + repeat(press("Right"), 9) +
           press("Up") + "tap Enter\nwait 1000\n" + page_up_and_snap},
      // 60 degrees is the top: a 30-degree step gets there in four raises.
      {"plain rendering looking up",
       {"--date", "1997-01-05", "--view", "0,60", "--plain", "--constellations"},
       "date 1997 1 5\n" + into_the_dialog + edit_row("1997 1 5 22 0") + repeat("tap Down", 5) + edit_row("0") +
           "tap Down\n" + edit_row("30") + repeat("tap Down", 2) + "tap Enter\nwait 100\n" + repeat(press("Up"), 4) +
           "tap Del\nwait 200\ntap Enter\nwait 1000\n" + page_up_and_snap},
      // The bodies come with the program's own --planets; 230.02 degrees is five 26-degree turns left.
      {"the planets",
       {"--date", "1997-01-05", "--time", "18:00", "--view", "230,0", "--planets"},
       "date 1997 1 5\n" + into_the_dialog + edit_row("1997 1 5 18 0") + repeat("tap Down", 5) + edit_row("0") +
           "tap Down\n" + edit_row("26") + repeat("tap Down", 2) + "tap Enter\nwait 100\n" + repeat(press("Left"), 5) +
           page_up_and_snap},
      // West of Greenwich, west of north: 290.02 degrees is 35 turns left of the 2-degree step.
      {"west longitude, turning left",
       {"--date", "2026-03-01", "--time", "21:15", "--zone", "-5", "--place", "40.7,-74", "--view", "290,0"},
       "date 2026 3 1\n" + into_the_dialog + repeat("tap Down", 2) + edit_row("-5") + repeat("tap Up", 2) +
           edit_row("2026 3 1 21 15") + repeat("tap Down", 4) + edit_row("40 42 74 0") + "tap Down\n" + edit_row("0") +
           repeat("tap Down", 3) + "tap Enter\nwait 100\n" + repeat(press("Left"), 35) + page_up_and_snap},
  };
  for (const PictureCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    std::vector<std::string> args = {"--render", "got.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    HeadlessRun got = run_headless_command(dir, args);
    ASSERT_EQ(got.status, 0) << c.name << ": " << got.err;
    EXPECT_EQ(got.err, "") << c.name;
    EXPECT_EQ(got.out, "") << c.name;
    const bool planets = std::find(c.options.begin(), c.options.end(), "--planets") != c.options.end();
    HeadlessRun want = run_headless(dir, c.script, planets ? "--planets" : "");
    ASSERT_EQ(want.status, 0) << c.name << ": " << want.err;
    const PngPicture w = read_png(dir.file("want.png")), g = read_png(dir.file("got.png"));
    ASSERT_TRUE(is_screen_picture(w) && is_screen_picture(g)) << c.name;
    EXPECT_EQ(compare_pictures(w.rgb, g.rgb), "") << c.name;
  }
}

struct GifFrame {
  std::vector<uint8_t> rgb;
  int delay = -1;
};

std::vector<GifFrame> read_gif(const std::string& path, bool* loops) {
  std::vector<GifFrame> frames;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return frames;
  if (DGifSlurp(gif) == GIF_OK) {
    *loops = false;
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      for (int e = 0; e < image.ExtensionBlockCount; ++e) {
        const ExtensionBlock& b = image.ExtensionBlocks[e];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0")
          *loops = true;
      }
      GraphicsControlBlock control;
      GifFrame f;
      if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) f.delay = control.DelayTime;
      const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
      const int width = image.ImageDesc.Width, height = image.ImageDesc.Height;
      for (int p = 0; map && width == 640 && height == 480 && p < width * height; ++p) {
        const GifColorType& c = map->Colors[image.RasterBits[p]];
        f.rgb.insert(f.rgb.end(), {c.Red, c.Green, c.Blue});
      }
      frames.push_back(f);
    }
  }
  DGifCloseFile(gif, &error);
  return frames;
}

TEST(Render, GifFramesAreTheSnapsOfOnePageUpEach) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun got = run_headless_command(dir, {"--render", "night.gif", "--date", "1997-01-05", "--time", "21:00",
                                               "--frames", "3", "--step", "30", "--constellations"});
  ASSERT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(got.err, "") << "no progress line when standard error is not a terminal";
  // The dialog gets 20:30, one step before the first frame. After the fade-in
  // the script stands at 11900 ms; each Page Up is pressed at 11929, 12009 and
  // 12089, 9 ms after a refresh (they come every 16 ms), and let go 1 ms later,
  // before the next refresh: one step each. Pressed on a refresh, it would step twice.
  std::string script = "date 1997 1 5\n" + into_the_dialog + edit_row("1997 1 5 20 30") + repeat("tap Down", 5) +
                       edit_row("30") + repeat("tap Down", 3) + "tap Enter\nwait 100\ntap Enter\nwait 1000\n";
  for (int i = 0; i < 3; ++i) {
    script += "wait 29\ndown PgUp\nwait 1\nup PgUp\nwait 50\nsnap want" + std::to_string(i) + ".png\nstate state" +
              std::to_string(i) + ".txt\n";
  }
  script += "tap Q\n";
  HeadlessRun want = run_headless(dir, script);
  ASSERT_EQ(want.status, 0) << want.err;
  bool loops = false;
  const std::vector<GifFrame> frames = read_gif(dir.file("night.gif"), &loops);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_TRUE(loops);
  for (int i = 0; i < 3; ++i) {
    const PngPicture w = read_png(dir.file("want" + std::to_string(i) + ".png"));
    ASSERT_TRUE(is_screen_picture(w)) << i;
    EXPECT_EQ(compare_pictures(w.rgb, frames[i].rgb), "") << "frame " << i;
    EXPECT_EQ(frames[i].delay, 5) << "frame " << i;
    const char* local[3] = {"1997 1 5 21 0 0", "1997 1 5 21 30 0", "1997 1 5 22 0 0"};
    EXPECT_EQ(state_value(dir.read("state" + std::to_string(i) + ".txt"), "local"), local[i]) << "one step a frame";
  }
  EXPECT_NE(compare_pictures(frames[0].rgb, frames[2].rgb), "") << "the sky moves between frames";
}

// A time-lapse with --city across the start of summer time in Rome: each
// frame is the picture of its instant with the offset in force then.
TEST(Render, GifWithACityShowsEachFrameOnTheClocksOfItsInstant) {
  ScratchDir dir;
  dir.add_data_files();
  dir.add_data_files({"cities.dat"});
  const std::vector<std::string> common = {"--date", "2026-03-29", "--view", "90,10"};
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), common.begin(), common.end());
    return args;
  };
  HeadlessRun got = run_headless_command(
      dir, with({"--render", "change.gif", "--city", "Roma", "--time", "01:50", "--frames", "2", "--step", "20"}));
  ASSERT_EQ(got.status, 0) << got.err;
  struct Frame {
    const char* time;
    const char* zone;
  } wanted[] = {{"01:50", "1"}, {"03:10", "2"}};
  bool loops = false;
  const std::vector<GifFrame> frames = read_gif(dir.file("change.gif"), &loops);
  ASSERT_EQ(frames.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const std::string name = "want" + std::to_string(i) + ".png";
    HeadlessRun want = run_headless_command(
        dir, with({"--render", name, "--place", "41.89,12.51", "--zone", wanted[i].zone, "--time", wanted[i].time}));
    ASSERT_EQ(want.status, 0) << want.err;
    EXPECT_EQ(compare_pictures(read_png(dir.file(name)).rgb, frames[i].rgb), "") << "frame " << i;
  }
}

TEST(Render, SettingsFileIsLeftAsItWasAndItsValuesAreTheDefaults) {
  ScratchDir dir;
  dir.add_data_files();
  // 70 degrees west, 33.5 south, a 5-degree view step, 37-minute steps, UT - 5.
  const std::string saved = settings_bytes(7000, -3350, 500, 37, -5);
  dir.write("vorq.ini", saved);
  HeadlessRun got =
      run_headless_command(dir, {"--render", "got.png", "--date", "2000-02-28", "--place", "10,10", "--view", "90,10"});
  ASSERT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(dir.read("vorq.ini"), saved);
  // The saved zone and step are the defaults: 22:00 at UT - 5; 90.02 degrees is 18 turns of 5 degrees.
  HeadlessRun want = run_headless(dir, "date 2000 2 28\n" + into_the_dialog + edit_row("2000 2 28 22 0") +
                                           repeat("tap Down", 4) + edit_row("10 0 -10 0") + "tap Down\n" +
                                           edit_row("0") + repeat("tap Down", 3) + "tap Enter\nwait 100\n" +
                                           repeat(press("Right"), 18) + repeat(press("Up"), 4) + page_up_and_snap);
  ASSERT_EQ(want.status, 0) << want.err;
  const PngPicture w = read_png(dir.file("want.png")), g = read_png(dir.file("got.png"));
  ASSERT_TRUE(is_screen_picture(w) && is_screen_picture(g));
  EXPECT_EQ(compare_pictures(w.rgb, g.rgb), "");

  ScratchDir fresh;
  fresh.add_data_files();
  ASSERT_EQ(run_headless_command(fresh, {"--render", "got.png", "--place", "1,1"}).status, 0);
  EXPECT_FALSE(fresh.exists("vorq.ini")) << "a picture leaves no settings file behind";
}

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* names;  // the option the message must name
};

TEST(Render, BadInputGivesOneLineNamingTheOptionAndStatusTwo) {
  const BadCase cases[] = {
      {"unknown option", {"--render", "x.png", "--colour"}, "--colour"},
      {"no file", {"--date", "2000-01-01"}, "--render"},
      {"neither png nor gif", {"--render", "x.jpg"}, "--render"},
      {"missing value", {"--render", "x.png", "--date"}, "--date"},
      {"not a date", {"--render", "x.png", "--date", "2001-02-29"}, "--date"},
      {"date shape", {"--render", "x.png", "--date", "5 Jan 1997"}, "--date"},
      {"year before 1900", {"--render", "x.png", "--date", "1899-12-31"}, "--date"},
      {"year after 2100", {"--render", "x.png", "--date", "2101-01-01"}, "--date"},
      {"time", {"--render", "x.png", "--time", "24:00"}, "--time"},
      {"zone", {"--render", "x.png", "--zone", "13"}, "--zone"},
      {"zone not whole", {"--render", "x.png", "--zone", "5.5"}, "--zone"},
      {"latitude", {"--render", "x.png", "--place", "90.5,0"}, "--place"},
      {"longitude", {"--render", "x.png", "--place", "0,180.1"}, "--place"},
      {"hemisphere letter", {"--render", "x.png", "--place", "44.5E,12.2N"}, "--place"},
      {"one coordinate", {"--render", "x.png", "--place", "44.5"}, "--place"},
      {"altitude", {"--render", "x.png", "--view", "180,61"}, "--view"},
      {"negative altitude", {"--render", "x.png", "--view", "180,-1"}, "--view"},
      {"azimuth", {"--render", "x.png", "--view", "361,0"}, "--view"},
      {"frames for a png", {"--render", "x.png", "--frames", "3"}, "--frames"},
      {"gif without frames", {"--render", "x.gif"}, "--frames"},
      {"no frames", {"--render", "x.gif", "--frames", "0"}, "--frames"},
      {"step", {"--render", "x.gif", "--frames", "2", "--step", "-5"}, "--step"},
      {"a flag with a value", {"--render", "x.png", "--plain=yes"}, "--plain"},
      {"a folder that is not there", {"--render", "no/such/x.png"}, "--render"},
      {"a folder as the file", {"--render", "sub.png"}, "--render"},
      {"a folder that takes no files", {"--render", "/proc/x.png"}, "--render"},
  };
  for (const BadCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    ASSERT_TRUE(std::filesystem::create_directory(dir.file("sub.png")));
    HeadlessRun run = run_headless_command(dir, c.args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_NE(run.err.find(c.names), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name << ": one line, got " << run.err;
    EXPECT_EQ(other_files(dir), std::vector<std::string>{"sub.png"}) << c.name;
  }
}

// A value from the command line (or a name from the city file) shows in a
// message as at most a line's worth, its control bytes as \xHH: a huge value
// gives a short line, an escape sequence never reaches the terminal.
// Bytes that are not well-formed UTF-8 show as \xHH too, so no terminal reads them as it pleases.
TEST(Render, MessagesQuoteValuesShortAndWithoutControlBytes) {
  const std::string huge(100000, 'x');
  const std::string escape = "\x1b]0;PWNED\x07";
  struct QuoteCase {
    const char* name;
    std::vector<std::string> args;
    const char* shown;  // what the line shows of the value
  } cases[] = {
      {"huge --city", {"--render", "x.png", "--city", huge}, "xxx..."},
      {"huge --view", {"--render", "x.png", "--view", huge}, "xxx..."},
      {"huge --date", {"--render", "x.png", "--date", huge}, "xxx..."},
      {"huge --place", {"--render", "x.png", "--place", huge}, "xxx..."},
      {"huge --render", {"--render", huge + ".jpg"}, "xxx..."},
      {"huge unknown option", {"--render", "x.png", "--" + huge}, "xxx..."},
      {"escape in --city", {"--render", "x.png", "--city", escape}, "'\\x1B]0;PWNED\\x07'"},
      {"escape in --view", {"--render", "x.png", "--view", escape}, "\\x1B]0;PWNED\\x07"},
      {"escape in an unknown option", {"--render", "x.png", "--" + escape}, "\\x1B]0;PWNED\\x07"},
      {"escape in a script's name", {"--" + escape}, "\\x1B]0;PWNED\\x07"},
      {"letters of other scripts stay", {"--render", "x.png", "--city", "Zürichh"}, "'Zürichh'"},
      {"a C1 control",
       {"--render", "x.png", "--city",
        "a\xC2\x9B"
        "1m"},
       "'a\\xC2\\x9B1m'"},
      {"a lead byte past U+10FFFF", {"--render", "x.png", "--city", "a\xF5\x89\x96\x8C"}, "'a\\xF5\\x89\\x96\\x8C'"},
      {"an overlong slash", {"--render", "x.png", "--city", "a\xE0\x80\xAF"}, "'a\\xE0\\x80\\xAF'"},
      {"a surrogate", {"--render", "x.png", "--city", "a\xED\xA0\x80"}, "'a\\xED\\xA0\\x80'"},
  };
  for (const QuoteCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    dir.add_data_files({"cities.dat", "nomi.dat"});
    const HeadlessRun run = run_headless_command(dir, c.args);
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_LT(run.err.size(), 400u) << c.name << ": " << run.err.substr(0, 200);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << c.name;
    EXPECT_EQ(run.err.find('\x07'), std::string::npos) << c.name;
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << c.name << ": " << run.err.substr(0, 200);
  }
}

// Names read from a city file show without their control bytes too.
TEST(Render, NamesFromTheCityFileShowWithoutControlBytes) {
  // Its one place named with an escape sequence, found by its plain key only.
  CityFile file = small_city_file();
  file.cities[0].name = "Ro\x1b[2Jma";
  file.cities[0].italian_name = "";
  file.cities[0].keys = "roma";
  ScratchDir dir;
  dir.add_data_files();
  dir.write("cities.dat", city_file_bytes(file));
  const HeadlessRun run = run_headless_command(dir, {"--render", "x.png", "--city", "Romaa"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("did you mean Ro\\x1B[2Jma, IT"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
}

TEST(Render, MissingDataFilesGiveTheProgramsMessageAndNoFile) {
  ScratchDir dir;
  dir.add_data_files({"stell.dat", "ori.dat"});
  HeadlessRun run = run_headless_command(dir, {"--render", "x.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Errore: Impossibile trovare alcuni tabelle dati.\nvorq: nom.dat is missing or damaged (looked for in " +
                std::filesystem::canonical(dir.path()).string() + ")\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(dir.exists("x.png"));
  EXPECT_FALSE(dir.exists("vorq.ini"));
}

const std::string old_picture = "old picture\n";

struct KeptPictureCase {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

// A picture its user may not write is left as it is, and said so.
TEST(Render, PictureItsUserMayNotWriteIsLeftAsItIs) {
  const KeptPictureCase cases[] = {
      {"a read-only png",
       {"--render", "kept.png"},
       "vorq-headless: --render: kept.png may not be written by its user: left as it is\n"},
      {"a read-only gif",
       {"--render", "kept.gif", "--frames", "2"},
       "vorq-headless: --render: kept.gif may not be written by its user: left as it is\n"},
  };
  for (const KeptPictureCase& c : cases) {
    ScratchDir dir;
    dir.add_data_files();
    dir.write(c.args[1], old_picture);
    std::string prefix, why_not;
    if (!unprivileged_prefix(dir, &prefix, &why_not)) GTEST_SKIP() << why_not;
    std::filesystem::permissions(dir.file(c.args[1]), std::filesystem::perms(0444));
    HeadlessRun run = run_headless_command(dir, c.args, prefix);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(dir.read(c.args[1]), old_picture) << c.name;
    EXPECT_EQ(std::filesystem::status(dir.file(c.args[1])).permissions(), std::filesystem::perms(0444)) << c.name;
    EXPECT_EQ(other_files(dir), std::vector<std::string>{c.args[1]}) << c.name;
  }
}

// Through a link the picture replaces what the link points to, and the link stays.
TEST(Render, PictureThroughALinkReplacesItsTarget) {
  const struct {
    std::vector<std::string> args;
    const char* signature;  // how the picture's file starts
  } cases[] = {
      {{"--render", "link.png"}, "\x89PNG"},
      {{"--render", "link.gif", "--frames", "2"}, "GIF8"},
  };
  for (const auto& c : cases) {
    const std::string& picture = c.args[1];
    ScratchDir dir;
    dir.add_data_files();
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/real", old_picture);
    std::filesystem::create_symlink("sub/real", dir.file(picture));
    HeadlessRun run = run_headless_command(dir, c.args);
    ASSERT_EQ(run.status, 0) << picture << ": " << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(picture))) << picture;
    EXPECT_EQ(dir.read("sub/real").substr(0, 4), c.signature) << picture;
    EXPECT_EQ(other_files(dir), (std::vector<std::string>{picture, "sub"})) << picture;
  }
}

// On a full disk the message names the user's file and the reason, not a
// line of the internal script or a temporary name; the old picture stays.
TEST(Render, FullDiskNamesTheUsersFileAndLeavesTheOldPicture) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {"png",
       {"--render", "disk/sky.png"},
       "vorq-headless: --render: cannot write disk/sky.png: No space left on device\n"},
      {"gif",
       {"--render", "disk/night.gif", "--frames", "3"},
       "vorq-headless: --render: cannot write disk/night.gif: No space left on device\n"},
  };
  for (const auto& c : cases) {
    SmallDisk disk("8k");
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    ScratchDir dir;
    dir.add_data_files();
    std::filesystem::create_symlink(disk.path(), dir.file("disk"));
    const std::string picture = c.args[1].substr(5);
    {
      std::ofstream old(disk.file(picture), std::ios::binary);
      old << old_picture;
    }
    HeadlessRun run = run_headless_command(dir, c.args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(disk.names(), std::set<std::string>{picture}) << c.name;
    std::ifstream in(disk.file(picture), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old_picture) << c.name;
  }
}

// A frame that cannot be added fails the GIF even when the file then closes
// without an error: one line fails, injected ahead of giflib.
TEST(Render, GifWithAFrameThatCannotBeWrittenIsAFailure) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run =
      run_headless_command(dir, {"--render", "night.gif", "--frames", "3"}, preloading_prefix(GIF_LINE_FAILS_PATH));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "vorq-headless: --render: cannot write night.gif: No space left on device\n");
  EXPECT_EQ(other_files(dir), std::vector<std::string>{});
}

enum class Hangup { by_default, ignored };

// Starts vorq-headless with args in dir, its output thrown away and no core
// file written; returns its process.
pid_t start_command(const ScratchDir& dir, const std::vector<std::string>& args, Hangup hangup = Hangup::by_default) {
  std::vector<char*> argv = {const_cast<char*>(VORQ_HEADLESS_PATH)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // As a caller's "trap '' HUP" leaves it.
    if (hangup == Hangup::ignored) signal(SIGHUP, SIG_IGN);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execv(VORQ_HEADLESS_PATH, argv.data());
    _exit(127);
  }
  return pid;
}

// A signal that stops a render removes the files the run made and ends it
// as the signal does; the picture of an earlier run stays as it was.
TEST(Render, StoppingSignalRemovesWhatTheRunMade) {
  for (int signal_number :
       {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGXFSZ}) {
    ScratchDir dir;
    dir.add_data_files();
    dir.write("night.gif", old_picture);
    const pid_t pid = start_command(dir, {"--render", "night.gif", "--frames", "10000"});
    ASSERT_GT(pid, 0);
    // Once the picture's temporary file is there, the run is under way (the
    // frame's comes and goes with each frame).
    const auto start = std::chrono::steady_clock::now();
    while (other_files(dir).size() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(other_files(dir).size(), 2u) << strsignal(signal_number) << ": the picture being written";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, signal_number);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
        << strsignal(signal_number) << ": status " << status;
    EXPECT_EQ(other_files(dir), std::vector<std::string>{"night.gif"}) << strsignal(signal_number);
    EXPECT_EQ(dir.read("night.gif"), old_picture) << strsignal(signal_number);
  }
}

// A hang-up the caller ignores does not stop the run: the picture is written.
TEST(Render, ASignalTheCallerIgnoresStaysIgnored) {
  ScratchDir dir;
  dir.add_data_files();
  const pid_t pid = start_command(dir, {"--render", "long.gif", "--frames", "60"}, Hangup::ignored);
  ASSERT_GT(pid, 0);
  const auto start = std::chrono::steady_clock::now();
  while (other_files(dir).empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid, SIGHUP);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(other_files(dir), std::vector<std::string>{"long.gif"});
}

// Dates at the ends of months and of the range are taken as they are.
TEST(RenderOptions, DatesAtTheEdgesAreAccepted) {
  const struct {
    const char* date;
    int year, month, day;
  } cases[] = {
      {"1900-01-01", 1900, 1, 1},  {"2026-01-31", 2026, 1, 31}, {"2000-02-29", 2000, 2, 29},
      {"2024-02-29", 2024, 2, 29}, {"2026-04-30", 2026, 4, 30}, {"2100-12-31", 2100, 12, 31},
  };
  RenderStart start{2026, 1, 15, 1, 5, 200, 2, 0, 0};
  for (const auto& c : cases) {
    RenderOptions o;
    std::string error;
    ASSERT_TRUE(parse_render_options({"--render", "x.png", "--date", c.date}, start, &o, &error))
        << c.date << ": " << error;
    EXPECT_EQ(std::to_string(o.year) + "-" + std::to_string(o.month) + "-" + std::to_string(o.day),
              std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
  }
}

struct PlaceCase {
  const char* place;
  const char* typed;  // the place row's text: degrees and minutes, longitude west positive
};

TEST(RenderOptions, PlaceBecomesTheDialogsDegreesAndMinutesWestPositive) {
  const PlaceCase cases[] = {
      {"44.5,12.2", "44 30 -12 12"},
      {"44.5N,12.2E", "44 30 -12 12"},
      {"33.9S,151.2E", "-33 54 -151 12"},
      {"-33.9,151.2", "-33 54 -151 12"},
      {"40.7n, 74w", "40 42 74 0"},
      {"90,-180", "90 0 180 0"},
      // Zero degrees takes no sign in the row: negative minutes carry it, to the nearest hundredth.
      {"-0.25,0.5", "0 -15 0 -30"},
  };
  RenderStart start{2026, 1, 15, 1, 5, 200, 2, 0, 0};
  for (const PlaceCase& c : cases) {
    RenderOptions o;
    std::string error;
    ASSERT_TRUE(parse_render_options({"--render", "x.png", "--place", c.place}, start, &o, &error)) << error;
    EXPECT_EQ(o.place_text, c.typed) << c.place;
  }
}

}  // namespace
