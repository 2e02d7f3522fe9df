// The headless snapshot: a 16-colour PNG of 4 bits a pixel that, decoded,
// shows the very picture of the frame dump taken at the same moment.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/png_pictures.h"

namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr size_t pixel_count = size_t{width} * height;

// The picture of a frame dump: each pixel's slot through the slot's 6-bit colour.
std::vector<uint8_t> frame_rgb(const std::string& frame) {
  std::vector<uint8_t> rgb(pixel_count * 3);
  for (size_t i = 0; i < pixel_count; ++i) {
    size_t slot = static_cast<uint8_t>(frame[i]) & 15;
    for (int c = 0; c < 3; ++c) {
      rgb[3 * i + c] = static_cast<uint8_t>((static_cast<uint8_t>(frame[pixel_count + 3 * slot + c]) & 63) * 255 / 63);
    }
  }
  return rgb;
}

struct Scene {
  const char* name;
  const char* script;  // up to the moment of the pictures
  const char* ending;  // from there to the end of the program
};

// The title card, the bright and the plain sky, the help panel and the dialog:
// every palette effect and most of the 16 slots.
const Scene scenes[] = {
    {"title card", "date 1997 1 5\nwait 1000\n", "tap Space\nwait 2500\ntap Q\n"},
    {"bright sky", "date 1997 1 5\nwait 1000\ntap Space\nwait 2500\ntap Enter\nwait 1000\n", "tap Q\n"},
    {"plain sky", "date 1997 1 5\nwait 1000\ntap Space\nwait 2500\ntap Del\nwait 200\n", "tap Q\n"},
    {"help panel", "date 1997 1 5\nwait 1000\ntap Space\nwait 2500\ntap F1\nwait 300\n",
     "tap Space\nwait 300\ntap Q\n"},
    {"settings dialog", "date 1997 1 5\nwait 1000\ntap Space\nwait 2500\ntap Space\nwait 300\n",
     "tap Esc\nwait 300\ntap Q\n"},
};

TEST(Snap, DecodesToThePictureOfTheFrameDump) {
  for (const Scene& scene : scenes) {
    ScratchDir dir;
    dir.add_data_files();
    HeadlessRun run =
        run_headless(dir, std::string(scene.script) + "frame scene.frame\nsnap scene.png\n" + scene.ending);
    ASSERT_EQ(run.status, 0) << scene.name << ": " << run.err;
    std::string frame = dir.read("scene.frame");
    ASSERT_EQ(frame.size(), pixel_count + 48) << scene.name << ": no frame";
    PngPicture png = read_png(dir.file("scene.png"));
    ASSERT_EQ(png.error, "") << scene.name;
    ASSERT_TRUE(png.width == width && png.height == height && png.colour_type == PNG_COLOR_TYPE_PALETTE)
        << scene.name << ": not a 640 x 480 palette image";
    EXPECT_EQ(png.bit_depth, 4) << scene.name << ": bits a pixel";
    std::vector<uint8_t> want = frame_rgb(frame);
    auto mismatch = std::mismatch(want.begin(), want.end(), png.rgb.begin());
    if (mismatch.first != want.end()) {
      size_t pixel = static_cast<size_t>(mismatch.first - want.begin()) / 3;
      ADD_FAILURE() << scene.name << ": pixel (" << pixel % width << ", " << pixel / width << ") wanted colour "
                    << int{want[3 * pixel]} << " " << int{want[3 * pixel + 1]} << " " << int{want[3 * pixel + 2]}
                    << ", got " << int{png.rgb[3 * pixel]} << " " << int{png.rgb[3 * pixel + 1]} << " "
                    << int{png.rgb[3 * pixel + 2]} << " (index " << int{png.indices[pixel]} << ", slot "
                    << (static_cast<uint8_t>(frame[pixel]) & 15) << ")";
    }
    for (size_t i = 0; i < pixel_count; ++i) {
      if (png.indices[i] != (static_cast<uint8_t>(frame[i]) & 15)) {
        ADD_FAILURE() << scene.name << ": pixel (" << i % width << ", " << i / width << ") has index "
                      << int{png.indices[i]} << ", the frame slot " << (static_cast<uint8_t>(frame[i]) & 15);
        break;
      }
    }
  }
}

}  // namespace
