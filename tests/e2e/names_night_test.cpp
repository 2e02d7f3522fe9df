// --names, N, --constellations and --night through the headless twin: the
// names show from the first frame in a grey that Enter does not fade, N
// shows and hides them, --constellations keeps the figures faded in after
// the title card, a missing names file stops the program, and the night mode
// shows every slot as a red of its brightness while the palette effects go
// on as by day.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"

namespace {

constexpr size_t frame_pixels = 640 * 480;
constexpr int label_slot = 1;
constexpr int line_slot = 15;
constexpr int name_slot = 9;

struct FrameReport {
  std::vector<uint8_t> slots;    // one per pixel
  std::vector<uint8_t> colours;  // 16 slots of red, green, blue, 6 bits each
};

// A missing or wrongly sized frame gives empty vectors, so callers must check for that before they
// index the colours.
FrameReport read_frame(const ScratchDir& dir, const std::string& name) {
  const std::string bytes = dir.read(name);
  FrameReport r;
  if (bytes.size() != frame_pixels + 48) return r;
  r.slots.assign(bytes.begin(), bytes.begin() + frame_pixels);
  r.colours.assign(bytes.begin() + frame_pixels, bytes.end());
  return r;
}

int count_slot(const FrameReport& f, int slot) {
  int n = 0;
  for (uint8_t s : f.slots) n += s == slot;
  return n;
}

// The three bytes of a slot start at 3 * slot, so slot 15 uses bytes 45 to 47. The colours must
// not be empty.
bool black(const FrameReport& f, int slot) {
  return f.colours[3 * slot] == 0 && f.colours[3 * slot + 1] == 0 && f.colours[3 * slot + 2] == 0;
}

bool slot_is(const FrameReport& f, int slot, int red, int green, int blue) {
  return f.colours[3 * slot] == red && f.colours[3 * slot + 1] == green && f.colours[3 * slot + 2] == blue;
}

// Frames at the first sky after the title card, after Enter, after N and
// after N again; the names are the pixels of their slot beyond those of the
// sky without them.
TEST(StarNamesSession, NamesStayThroughEnterAndNShowsAndHidesThem) {
  const std::string script = title_card_dismissed + "frame first.raw\ntap Enter\nwait 1500\nframe faded_in.raw\n" +
                             "tap N\nwait 100\nframe hidden.raw\ntap N\nwait 100\nframe shown.raw\ntap Q\n";
  struct Case {
    const char* name;
    const char* options;
    bool names_first;  // names in the first frame (and after Enter), hidden by the first N
  } cases[] = {
      {"--names", "--names", true},
      {"--nomi --constellations", "--nomi --constellations", true},
      {"N alone", "", false},
  };
  ScratchDir plain;
  plain.add_data_files();
  ASSERT_EQ(run_headless(plain, script).status, 0);
  const FrameReport without = read_frame(plain, "first.raw");
  ASSERT_FALSE(without.slots.empty());
  const int sky_grey = count_slot(without, name_slot);
  for (const Case& c : cases) {
    ScratchDir named;
    named.add_data_files();
    named.add_data_files({"nomi.dat"});
    HeadlessRun run = run_headless(named, script, c.options);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const FrameReport first = read_frame(named, "first.raw"), faded_in = read_frame(named, "faded_in.raw");
    const FrameReport hidden = read_frame(named, "hidden.raw"), shown = read_frame(named, "shown.raw");
    ASSERT_FALSE(first.slots.empty() || faded_in.slots.empty() || hidden.slots.empty() || shown.slots.empty());
    const auto named_in = [&](const FrameReport& f) { return count_slot(f, name_slot) > sky_grey + 100; };
    EXPECT_EQ(named_in(first), c.names_first) << c.name << ": the first sky";
    EXPECT_EQ(named_in(faded_in), c.names_first) << c.name << ": after Enter";
    EXPECT_EQ(named_in(hidden), !c.names_first) << c.name << ": after N";
    EXPECT_EQ(named_in(shown), c.names_first) << c.name << ": after N again";
    for (const FrameReport* f : {&first, &faded_in, &hidden, &shown})
      EXPECT_TRUE(slot_is(*f, name_slot, 23, 23, 23)) << c.name << ": the names' grey";
  }
}

// --constellations keeps the figures faded in after the title card, as Enter
// would; Enter then fades them out.
TEST(ConstellationsSession, StartFadedInAndEnterFadesThemOut) {
  const std::string script =
      title_card_dismissed + "frame first.raw\ntap Enter\nwait 1500\nframe after_enter.raw\ntap Q\n";
  for (const bool asked : {false, true}) {
    ScratchDir dir;
    dir.add_data_files();
    HeadlessRun run = run_headless(dir, script, asked ? "--constellations" : "");
    ASSERT_EQ(run.status, 0) << run.err;
    const FrameReport first = read_frame(dir, "first.raw"), after = read_frame(dir, "after_enter.raw");
    ASSERT_FALSE(first.slots.empty() || after.slots.empty());
    EXPECT_EQ(!black(first, label_slot), asked) << "names at the first sky, asked " << asked;
    EXPECT_EQ(!black(first, line_slot), asked) << "lines at the first sky, asked " << asked;
    EXPECT_EQ(black(after, label_slot), asked) << "after Enter, asked " << asked;
    EXPECT_EQ(first.slots, after.slots) << "fading changes colours only";
  }
  ScratchDir dir;
  dir.add_data_files();
  EXPECT_EQ(run_headless(dir, "", "--constellations=1").status, 2) << "a flag takes no value";
}

// The names follow a new place: after the dialog changes the latitude alone,
// the frame holds the names and is that of a session started there.
TEST(StarNamesSession, NamesAfterTheDialogChangesOnlyTheLatitudeAreThoseOfThePlace) {
  ScratchDir dir;
  dir.add_data_files();
  dir.add_data_files({"nomi.dat"});
  const std::string typed = "date 2026 1 15\n" + title_card_dismissed + "tap Space\nwait 100\n" + taps("Down", 4) +
                            edit_row("20 0 -12 12") + taps("Down", 4) + "tap Enter\nwait 100\nframe typed.raw\ntap Q\n";
  HeadlessRun run = run_headless(dir, typed, "--names");
  ASSERT_EQ(run.status, 0) << run.err;
  // Q kept the place: the next session starts there.
  run = run_headless(dir, "date 2026 1 15\n" + title_card_dismissed + "frame started.raw\ntap Q\n", "--names");
  ASSERT_EQ(run.status, 0) << run.err;
  run = run_headless(dir, "date 2026 1 15\n" + title_card_dismissed + "frame plain.raw\ntap Q\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const FrameReport after_dialog = read_frame(dir, "typed.raw"), started = read_frame(dir, "started.raw");
  const FrameReport plain = read_frame(dir, "plain.raw");
  ASSERT_FALSE(after_dialog.slots.empty() || started.slots.empty() || plain.slots.empty());
  EXPECT_GT(count_slot(after_dialog, name_slot), count_slot(plain, name_slot) + 100) << "the names are drawn";
  // The dialog leaves the status line to the next time step: the sky below it is compared.
  const size_t below_status_line = 15 * 640;
  EXPECT_TRUE(std::equal(after_dialog.slots.begin() + below_status_line, after_dialog.slots.end(),
                         started.slots.begin() + below_status_line))
      << "the frame differs from a session started at the place";
}

TEST(StarNamesSession, WithoutTheNamesFileTheProgramSaysSoAndEnds) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, title_card_dismissed + "tap Q\n", "--names");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("nomi.dat"), std::string::npos) << run.err;
  // The first newline must also be the last character, which rules out a second line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  // Q saves the settings when a session ends, so the absence of this file shows that the session
  // never got that far.
  EXPECT_FALSE(dir.exists("vorq.ini"));
}

// Every pixel of a snapshot's picture: red only.
bool only_reds(const std::string& path) {
  // libpng's simplified reader needs a zeroed structure with its version set. The format must be
  // chosen before PNG_IMAGE_SIZE, which computes the buffer size from it.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  int lit = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    if (rgb[i + 1] != 0 || rgb[i + 2] != 0) return false;
    lit += rgb[i] != 0;
  }
  // The minimum of lit pixels keeps an almost black picture from passing as red.
  return lit > 1000;
}

TEST(NightSession, EverySlotIsARedOfItsDaytimeBrightnessThroughFadesAndModes) {
  const char* const moments[] = {"start", "faded_in", "plain", "help"};
  const std::string script = title_card_dismissed + "frame start.raw\ntap Enter\nwait 1500\nframe faded_in.raw\n" +
                             "tap Del\nwait 300\nframe plain.raw\nsnap plain.png\ntap Esc\nwait 300\n" +
                             "frame help.raw\ntap Space\nwait 300\ntap Q\n";
  ScratchDir day, night;
  day.add_data_files();
  night.add_data_files();
  ASSERT_EQ(run_headless(day, script).status, 0);
  ASSERT_EQ(run_headless(night, script, "--night").status, 0);
  for (const char* m : moments) {
    const FrameReport d = read_frame(day, std::string(m) + ".raw"), n = read_frame(night, std::string(m) + ".raw");
    ASSERT_FALSE(d.slots.empty() || n.slots.empty()) << m;
    EXPECT_EQ(n.slots, d.slots) << m << ": the same picture";
    for (int s = 0; s < 16; ++s) {
      const double r = d.colours[3 * s], g = d.colours[3 * s + 1], b = d.colours[3 * s + 2];
      const int brightness = static_cast<int>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
      EXPECT_EQ(n.colours[3 * s], night_red(static_cast<uint8_t>(brightness))) << m << " slot " << s << " red";
      EXPECT_EQ(n.colours[3 * s + 1], 0) << m << " slot " << s << " green";
      EXPECT_EQ(n.colours[3 * s + 2], 0) << m << " slot " << s << " blue";
    }
  }
  EXPECT_TRUE(only_reds(night.file("plain.png"))) << "the snapshot's picture";
  EXPECT_FALSE(only_reds(day.file("plain.png")));
}

}  // namespace
