// Whole frames of vorq-headless compared byte for byte with the stored ones.
// After an intended change of the picture, scripts/update-golden-frames
// stores the new frames (look at them first: it can copy their PNGs out).
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/generated_files.h"
#include "support/headless_run.h"

namespace fs = std::filesystem;

namespace {

// Each scene is a .script file with a stored .frame.gz beside it and, if needed, an .ini with
// settings and an .args with options. The test runs the scene in a scratch directory and compares
// the frame it leaves with the stored one. A frame is one byte per pixel, row by row, followed by
// 16 palette slots of three bytes.
constexpr size_t pixel_bytes = 640 * 480;
// 307200 pixel bytes and 48 palette bytes: 307248 in all.
constexpr size_t frame_bytes = pixel_bytes + 16 * 3;

fs::path frames_dir() { return fs::path(VORQ_SOURCE_DIR) / "tests" / "display" / "frames"; }

// Sorted because a directory is listed in no fixed order. A new .script file becomes a test
// without a change here.
std::vector<std::string> scene_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(frames_dir())) {
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The decompressed contents of a gzip file; empty when it cannot be read.
std::string gunzip(const fs::path& path) {
  gzFile f = gzopen(path.string().c_str(), "rb");
  if (!f) return "";
  std::string out;
  char buffer[65536];
  // gzread gives 0 at the end and -1 on an error, and both end the loop. A damaged file can thus
  // return a part of its contents, which the caller's size check catches.
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  gzclose(f);
  return out;
}

bool data_files_built() {
  return std::all_of(data_file_names.begin(), data_file_names.end(),
                     [](const std::string& name) { return fs::exists(fs::path(VORQ_DATA_DIR) / name); });
}

// Where two frames differ, in words: the pixel count, the first pixel, the palette.
std::string describe_difference(const std::string& want, const std::string& got) {
  std::ostringstream out;
  size_t differing = 0, first = pixel_bytes;
  for (size_t i = 0; i < pixel_bytes; ++i) {
    if (want[i] != got[i]) {
      ++differing;
      first = std::min(first, i);
    }
  }
  out << differing << " pixels differ";
  if (differing) {
    // Index 1290 is reported as (10, 2). The int conversion prints a slot as a number, not as a
    // character.
    out << ", first at (" << first % 640 << ", " << first / 640 << "): wanted slot " << int{want[first]} << ", got "
        << int{got[first]};
  }
  // The palette is compared even when all pixels agree, as a changed colour alone also makes the
  // frames unequal.
  for (int s = 0; s < 16; ++s) {
    size_t at = pixel_bytes + 3 * s;
    if (want.compare(at, 3, got, at, 3) != 0) {
      out << "; slot " << s << " wanted (" << int{want[at]} << ", " << int{want[at + 1]} << ", " << int{want[at + 2]}
          << "), got (" << int{got[at]} << ", " << int{got[at + 1]} << ", " << int{got[at + 2]} << ")";
    }
  }
  return out.str();
}

class GoldenFrame : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenFrame, MatchesTheStoredFrame) {
  if (!data_files_built()) GTEST_SKIP() << "the data files are not all built";
  const std::string name = GetParam();
  std::string want = gunzip(frames_dir() / (name + ".frame.gz"));
  ASSERT_EQ(want.size(), frame_bytes) << name << ".frame.gz is missing or damaged: run scripts/update-golden-frames";

  ScratchDir dir;
  dir.add_data_files();
  fs::path settings = frames_dir() / (name + ".ini");
  if (fs::exists(settings)) dir.write("vorq.ini", read_bytes(settings.string()));
  fs::path options = frames_dir() / (name + ".args");
  std::string args = fs::exists(options) ? read_bytes(options.string()) : "";
  // Newlines are dropped, not turned into spaces, so options on separate lines would run together;
  // keep them on one line, separated by spaces.
  args.erase(std::remove(args.begin(), args.end(), '\n'), args.end());
  HeadlessRun run = run_headless(dir, read_bytes((frames_dir() / (name + ".script")).string()), args);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string got = dir.read("scene.frame");
  ASSERT_EQ(got.size(), frame_bytes) << "the scene left no frame";
  // Compared inside EXPECT_TRUE so that a failure prints the short description instead of two
  // whole frames.
  EXPECT_TRUE(got == want) << name << ": " << describe_difference(want, got)
                           << " (after an intended change: scripts/update-golden-frames)";
}

// The scene name becomes part of the test name, so GoogleTest accepts only letters, digits and
// underscores in a script's file name.
INSTANTIATE_TEST_SUITE_P(Scenes, GoldenFrame, ::testing::ValuesIn(scene_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
