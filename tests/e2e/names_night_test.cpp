// --names and --night through the headless twin: the names fade with Enter
// as the constellation names do, a missing names file stops the program,
// and the night mode shows every slot as a red of its brightness while the
// palette effects go on as by day.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"

namespace {

constexpr size_t frame_pixels = 640 * 480;
constexpr int label_slot = 1;

struct FrameReport {
  std::vector<uint8_t> slots;    // one per pixel
  std::vector<uint8_t> colours;  // 16 slots of red, green, blue, 6 bits each
};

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

bool black(const FrameReport& f, int slot) {
  return f.colours[3 * slot] == 0 && f.colours[3 * slot + 1] == 0 && f.colours[3 * slot + 2] == 0;
}

TEST(StarNamesSession, NamesFadeInAndOutWithEnterAsTheConstellationNames) {
  const std::string script = title_card_dismissed +
                             "frame out.raw\ntap Enter\nwait 1500\nframe in.raw\ntap Enter\nwait 1500\n" +
                             "frame out_again.raw\ntap Q\n";
  ScratchDir plain, named;
  plain.add_data_files();
  named.add_data_files();
  named.add_data_files({"nomi.dat"});
  ASSERT_EQ(run_headless(plain, script).status, 0);
  HeadlessRun run = run_headless(named, script, "--names");
  ASSERT_EQ(run.status, 0) << run.err;
  const FrameReport without = read_frame(plain, "out.raw");
  const FrameReport out = read_frame(named, "out.raw"), in = read_frame(named, "in.raw");
  const FrameReport out_again = read_frame(named, "out_again.raw");
  ASSERT_FALSE(without.slots.empty() || out.slots.empty() || in.slots.empty() || out_again.slots.empty());
  EXPECT_GT(count_slot(out, label_slot), count_slot(without, label_slot) + 100) << "the names are drawn";
  EXPECT_TRUE(black(out, label_slot)) << "faded out at start-up";
  EXPECT_FALSE(black(in, label_slot)) << "faded in by Enter";
  EXPECT_TRUE(black(out_again, label_slot)) << "faded out again";
  EXPECT_EQ(in.slots, out.slots) << "fading changes colours only";
}

TEST(StarNamesSession, WithoutTheNamesFileTheProgramSaysSoAndEnds) {
  ScratchDir dir;
  dir.add_data_files();
  HeadlessRun run = run_headless(dir, title_card_dismissed + "tap Q\n", "--names");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("nomi.dat"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  EXPECT_FALSE(dir.exists("vorq.ini"));
}

// Every pixel of a snapshot's picture: red only.
bool only_reds(const std::string& path) {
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
