// The data loaders with damaged files: any contents and length of each of the
// six files, values out of every range they document, followed by the sky
// transform and the drawing of several views. The promise: no out-of-bounds
// access, no undefined behaviour, no hang, and a short or missing table
// always noticed (start-up refuses it).
//
// Input: for each file a shape (the generated file, missing, the generated
// file cut short, or contents taken from the input), then the place and the
// instant, then patches (file, offset, bytes) over the files until the input
// runs out. An input of odd length also places and draws the Sun, the Moon
// and the planets (--planets).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "display/horizon.h"
#include "display/scene.h"
#include "fuzz_support.h"
#include "shell/shell.h"
#include "sky/catalogue.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "sky/trig.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "ui/status_line.h"
#include "ui/title_card.h"

namespace {

// Sizes the loaders read; raw contents may be a little longer.
constexpr size_t file_sizes[data_file_count] = {40865, 18020, 32800, 6400, 16410, 2602};
constexpr size_t longer_by = 64;
// Where cpgfx.dat, which start-up does not need, stands in data_file_names.
constexpr int title_card_file = 5;

enum Shape { generated, missing, cut_short, from_input };

// The dialog accepts 1900..2100; the time keys go on to the years -4712 and
// 32767, and held at the largest step they cover about a thousand days a
// second, so mostly a million days (some twenty minutes of holding) either
// way, and now and then any instant at all, far beyond a 32-bit day count,
// so that the sky copes with an instant that nothing should produce.
constexpr double earliest_day = 2415020.0 - 1.0e6;
constexpr double latest_day = 2488070.0 + 1.0e6;
constexpr double farthest_day = 1.0e12;

struct View {
  uint16_t azimuth;  // centidegrees, 0..35999; draw_sky takes its low 16 bits, as the key loop passes them
  int16_t altitude;
};
// The start-up view, every edge of the panorama's range, the turn of the
// compass and the top of the altitude range.
constexpr View fixed_views[] = {{2, 0}, {18000, 400}, {17887, 401}, {35999, 3000}, {9000, 6000}};

std::string generated_files[data_file_count];

void draw_view(const View& v) { draw_sky(static_cast<int16_t>(v.azimuth), v.altitude); }

void draw_views(const View& fuzzed) {
  for (uint8_t mode : {uint8_t{0xFF}, uint8_t{0x00}}) {
    bright_mode = mode;
    for (const View& v : fixed_views) draw_view(v);
    draw_view(fuzzed);
    draw_status_line();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_scratch_folder();
  for (int i = 0; i < data_file_count; ++i) generated_files[i] = generated_data_file(data_file_names[i]);
  enter_graphics_mode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::string contents[data_file_count];
  bool present[data_file_count];
  for (int i = 0; i < data_file_count; ++i) {
    Shape shape = static_cast<Shape>(in.ConsumeIntegralInRange<int>(generated, from_input));
    present[i] = shape != missing;
    if (shape == generated) contents[i] = generated_files[i];
    if (shape == cut_short) {
      contents[i] = generated_files[i].substr(0, in.ConsumeIntegralInRange<size_t>(0, generated_files[i].size()));
    }
    if (shape == from_input) {
      contents[i] = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, file_sizes[i] + longer_by));
    }
  }
  latitude = in.ConsumeIntegralInRange<int16_t>(-9000, 9000);
  longitude = in.ConsumeIntegralInRange<int16_t>(-18000, 18000);
  time_zone = in.ConsumeIntegralInRange<int16_t>(-12, 12);
  bool far = in.ConsumeBool();
  double day = far ? in.ConsumeFloatingPointInRange<double>(-farthest_day, farthest_day)
                   : in.ConsumeFloatingPointInRange<double>(earliest_day, latest_day);
  View fuzzed_view;
  fuzzed_view.azimuth = in.ConsumeIntegralInRange<uint16_t>(0, 35999);
  fuzzed_view.altitude = in.ConsumeIntegralInRange<int16_t>(0, 6000);
  while (in.remaining_bytes() > 0) {
    std::string& file = contents[in.ConsumeIntegralInRange<int>(0, data_file_count - 1)];
    size_t offset = in.ConsumeIntegralInRange<size_t>(0, file.size());
    std::string patch = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(1, 16));
    if (file.size() < offset + patch.size()) file.resize(offset + patch.size());
    file.replace(offset, patch.size(), patch);
  }
  for (int i = 0; i < data_file_count; ++i) {
    if (present[i]) {
      write_file(data_file_names[i], contents[i]);
    } else {
      std::remove(data_file_names[i]);
    }
  }

  // Start-up's order: the tables, then the title card. The tables count as
  // whole exactly when each file but the title card's holds every byte; start-up
  // ends there when they are not, but the sky is drawn from them all the same,
  // as a program that went on would draw it.
  bool tables_whole = true;
  for (int i = 0; i < data_file_count; ++i) {
    if (i != title_card_file) tables_whole = tables_whole && present[i] && contents[i].size() >= file_sizes[i];
  }
  if (load_tables() != (tables_whole ? 1 : 0)) broken("load_tables misjudged whether the tables were whole");
  show_title_card();

  derive_declination_bounds();
  planets_on = (size & 1) != 0;
  julian_day = day;
  jd_to_calendar(julian_day);
  compute_sky(dec_min, dec_max);
  if (vis_count < 0 || vis_count > visible_capacity) broken("vis_count %d", vis_count);
  draw_views(fuzzed_view);
  return 0;
}
