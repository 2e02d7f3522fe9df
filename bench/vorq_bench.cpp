// The speed of vorq, measured against its peers in one run, with the targets
// it is held to. Runs in the folder of the data files (the build's data folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/followed_zone.h"
#include "bench/peers.h"
#include "display/bodies.h"
#include "display/horizon.h"
#include "display/planes.h"
#include "display/projection.h"
#include "display/scene.h"
#include "display/star_names.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "requests/places/here_and_now.h"
#include "shell/shell.h"
#include "sky/catalogue.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "sky/trig.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "ui/settings_dialog.h"
#include "ui/status_line.h"
#include "ui/tonight.h"

namespace {

constexpr int repetitions = 5;
constexpr double min_seconds = 0.2;
constexpr double frame_seconds = 1.0 / 60.0;

// Targets: how many times faster compute_sky must be than each peer, how many
// times a plain copy the frame conversion may take, and the share of a 60 Hz
// frame that one held Page Up step may take.
constexpr double naive_speedup_target = 8.0;
constexpr double erfa_speedup_target = 30.0;
constexpr double argb_memcpy_target = 3.0;
constexpr double page_up_share_target = 0.05;
// What an added feature may cost beyond the screen it adds to: the bodies of
// --planets (placed and drawn) of a held Page Up step, the star names of
// --names of draw_sky, and --precise (its sidereal time, and the catalogue
// brought to its date) of a held Page Up step, with the program's step of 5
// minutes and with steps of a day.
constexpr double added_feature_share_target = 0.05;
// The steps of a block --precise is measured by, and what --tonight's almanac may take.
constexpr int precise_block_steps = 64;
constexpr double program_step_days = 5.0 / 1440.0;
constexpr double tonight_target_seconds = 0.020;
// What --city may add to start-up: the city file read, the name found, the
// place typed and the zone's offset taken at 22:00 there.
constexpr double city_lookup_target_seconds = 0.005;

struct Instant {
  const char* name;
  int16_t year, month, day, hour, minute;  // local time at the default time zone
};

// The first is the evening of the program's defaults; the others spread over the seasons and the day.
constexpr Instant instants[] = {
    {"1997-01-05T22:00", 1997, 1, 5, 22, 0},
    {"2000-06-21T03:30", 2000, 6, 21, 3, 30},
    {"2026-09-23T14:00", 2026, 9, 23, 14, 0},
    {"2050-12-31T23:59", 2050, 12, 31, 23, 59},
};

struct View {
  const char* name;
  int16_t azimuth, altitude;
  uint8_t bright;
};

// Low: panorama, compass label and the thick of the winter sky to the south; high: no panorama.
constexpr View views[] = {
    {"low", 18000, 0, 0x00},
    {"low_bright", 18000, 0, 0xFF},
    {"high", 18000, 6000, 0x00},
    {"high_bright", 18000, 6000, 0xFF},
};

uint32_t argb_pixels[screen_width * screen_height];
uint32_t copy_source[screen_width * screen_height];
uint32_t copy_target[screen_width * screen_height];

void set_default_place() {
  set_default_settings();
  derive_time_step_days();
  derive_declination_bounds();
}

double julian_day_of(const Instant& at) {
  return date_to_jd(at.year, at.month, at.day, static_cast<int16_t>(at.hour - time_zone), at.minute);
}

// The program's own start-up, without the title card and the key loop; each
// benchmark then sets the place and the instant.
bool start_session() {
  if (chdir(VORQ_DATA_DIR) != 0) return false;
  if (!load_tables()) return false;
  if (!load_names()) return false;
  enter_graphics_mode();
  set_palette_effect(effect_grey_ramp);
  set_palette_effect(effect_bright_tint);  // lines and names shown, as after Enter
  return true;
}

void prepare_instant(const Instant& at) {
  set_default_place();
  julian_day = julian_day_of(at);
  jd_to_calendar(julian_day);
  compute_sky(dec_min, dec_max);
}

void bm_compute_sky(benchmark::State& state, const Instant& at) {
  prepare_instant(at);
  for (auto _ : state) {
    compute_sky(dec_min, dec_max);
    benchmark::DoNotOptimize(vis_count);
    benchmark::ClobberMemory();
  }
  state.counters["visible"] = vis_count;
}

// The catalogue cut to its first entries, so that the cost of a pass can be
// set against the size of its visible list; the whole catalogue is put back after.
constexpr int catalogue_steps = 8;
int visible_at_step[catalogue_steps + 1];

int16_t entries_at_step(int step) { return static_cast<int16_t>(catalogue_entries * step / catalogue_steps); }

void bm_compute_sky_growth(benchmark::State& state, int step) {
  prepare_instant(instants[0]);
  int16_t full = catalogue_count;
  catalogue_count = std::min(full, entries_at_step(step));
  for (auto _ : state) {
    compute_sky(dec_min, dec_max);
    benchmark::DoNotOptimize(vis_count);
    benchmark::ClobberMemory();
  }
  visible_at_step[step] = vis_count;
  catalogue_count = full;
  state.counters["visible"] = visible_at_step[step];
}

// The view the bodies are drawn in: turned to the Moon when it is up, so that
// the costliest body, its disc, is drawn too; otherwise the program's first view.
struct BodiesView {
  int16_t azimuth, altitude;
};

BodiesView view_of_the_moon() {
  if (!Bodies.above[body_moon]) return {static_cast<int16_t>(view_azimuth), static_cast<int16_t>(view_altitude)};
  const int below_the_moon = std::clamp(Bodies.altitude[body_moon] - 1000, 0, 6000);
  return {static_cast<int16_t>(Bodies.azimuth[body_moon]), static_cast<int16_t>(below_the_moon)};
}

// The bodies drawn in the view, as draw_bodies finds them.
int bodies_in_view() {
  int drawn = 0;
  for (int body = 0; body < body_count; ++body)
    drawn += Bodies.above[body] && project_object(Bodies.altitude[body], Bodies.azimuth[body]);
  return drawn;
}

// What --planets adds to each time step: the bodies placed for the pass's
// sidereal time, then drawn over the sky in the view turned to the Moon.
void bm_bodies(benchmark::State& state, const Instant& at) {
  planets_on = true;
  prepare_instant(at);
  const BodiesView view = view_of_the_moon();
  draw_sky(view.azimuth, view.altitude);
  uint16_t v = static_cast<uint16_t>(local_sidereal_time);
  for (auto _ : state) {
    compute_planets(v);
    draw_bodies();
    benchmark::ClobberMemory();
  }
  state.counters["drawn"] = bodies_in_view();
  planets_on = false;
}

void bm_naive(benchmark::State& state, const Instant& at) {
  prepare_instant(at);
  PeerResult r{};
  for (auto _ : state) {
    r = naive_transform(julian_day, latitude, longitude);
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
  state.counters["visible"] = r.count;
}

void bm_erfa(benchmark::State& state, const Instant& at) {
  prepare_instant(at);
  PeerResult r{};
  for (auto _ : state) {
    r = erfa_transform(julian_day, latitude, longitude);
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
  state.counters["visible"] = r.count;
}

// One frame of the view, with the star names or without.
void bm_draw_sky(benchmark::State& state, const View& view, uint8_t names) {
  prepare_instant(instants[0]);
  bright_mode = view.bright;
  star_names_on = names;
  for (auto _ : state) {
    draw_sky(view.azimuth, view.altitude);
    benchmark::ClobberMemory();
  }
  star_names_on = false;
  bright_mode = 0xFF;
}

void bm_screen_to_argb(benchmark::State& state) {
  benchmark::DoNotOptimize(argb_pixels);
  prepare_instant(instants[0]);
  draw_sky(views[0].azimuth, views[0].altitude);
  for (auto _ : state) {
    screen_to_argb(argb_pixels);
    benchmark::ClobberMemory();
  }
}

void bm_memcpy_frame(benchmark::State& state) {
  benchmark::DoNotOptimize(copy_source);
  benchmark::DoNotOptimize(copy_target);
  std::memset(copy_source, 0x5A, sizeof copy_source);
  for (auto _ : state) {
    std::memcpy(copy_target, copy_source, sizeof copy_target);
    benchmark::ClobberMemory();
  }
}

// One step of a held Page Up in the key loop, with the frame made ready to show.
void page_up_step(double step_days) {
  julian_day += step_days;
  compute_sky(dec_min, dec_max);
  draw_sky(static_cast<int16_t>(view_azimuth), static_cast<int16_t>(view_altitude));
  draw_status_line();
  screen_to_argb(argb_pixels);
  benchmark::ClobberMemory();
}

// Held Page Up steps; with planets 1 as under --planets.
void bm_page_up_step(benchmark::State& state, uint8_t planets) {
  benchmark::DoNotOptimize(argb_pixels);
  planets_on = planets;
  prepare_instant(instants[0]);
  for (auto _ : state) page_up_step(time_step_days);
  planets_on = false;
}

// Seconds that a block of held Page Up steps takes, from *jd on, with
// precise_sky as given; *jd is where the block ends. The pass at *jd before
// the block is not timed: the steps follow it as a held key's follow a step.
double timed_block(uint8_t precise, double step_days, double* jd) {
  if (!precise) put_back_catalogue_as_loaded();
  precise_sky = precise != 0;
  julian_day = *jd;
  compute_sky(dec_min, dec_max);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < precise_block_steps; ++i) page_up_step(step_days);
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  *jd = julian_day;
  return taken.count();
}

// What --precise adds to held Page Up steps of step_days: short blocks of
// steps with it and without it in turn, each walking its own time from the
// same instant, and for each pair of blocks the precise one's time over the
// other's, so that a busy machine slows both alike.
std::map<double, std::vector<double>> precise_ratios;  // by step_days

void bm_precise_share(benchmark::State& state, double step_days) {
  benchmark::DoNotOptimize(argb_pixels);
  prepare_instant(instants[0]);
  double plain_jd = julian_day, precise_jd = julian_day;
  for (auto _ : state) {
    const double plain = timed_block(0, step_days, &plain_jd);
    precise_ratios[step_days].push_back(timed_block(1, step_days, &precise_jd) / plain);
  }
  put_back_catalogue_as_loaded();
  precise_sky = false;
}

// What --precise adds to a step of step_days: the median of the pairs' ratios, less one; 0 when not run.
double precise_share(double step_days) {
  std::vector<double> ratios = precise_ratios[step_days];
  if (ratios.empty()) return 0.0;
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  return ratios[ratios.size() / 2] - 1.0;
}

void bm_tonight(benchmark::State& state) {
  latitude = 4189;
  longitude = -1248;
  time_zone = 2;
  int16_t day = 21;
  for (auto _ : state) {
    day = static_cast<int16_t>(day == 21 ? 22 : 21);
    NightWindow night;
    night_of_date(2027, 6, day, &night);
    compute_tonight(night);
    write_tonight_lines();
    benchmark::DoNotOptimize(TonightLines.count);
  }
}

void bm_city_lookup(benchmark::State& state) {
  for (auto _ : state) {
    if (start_at_city("vorq_bench", "Monaco di Baviera") != 0) {
      state.SkipWithError("the city was not found");
      break;
    }
    apply_row_text(row_place, start_place_text);
    follow_zone_of_place(start_zone);
    set_local_time(2026, 7, 15, 22, 0);
    benchmark::DoNotOptimize(julian_day);
  }
  zone_following = false;
}

// Shows only the median of the repetitions on the console and keeps the fastest
// repetition of every benchmark: on a busy machine the least disturbed run is the truest.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") shown.push_back(run);
        continue;
      }
      if (run.error_occurred || run.iterations == 0) continue;
      double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto [it, fresh] = fastest_.try_emplace(run.run_name.function_name, seconds);
      if (!fresh) it->second = std::min(it->second, seconds);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  // Seconds per pass of the named benchmark, or 0 when it did not run.
  double seconds(const std::string& name) const {
    auto it = fastest_.find(name);
    return it == fastest_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> fastest_;
};

void register_benchmarks() {
  auto add = [](const std::string& name, auto&& fn) {
    benchmark::RegisterBenchmark(name.c_str(), fn)
        ->Repetitions(repetitions)
        ->MinTime(min_seconds)
        ->Unit(benchmark::kMicrosecond);
  };
  for (const Instant& at : instants) {
    add(std::string("compute_sky/") + at.name, [&at](benchmark::State& s) { bm_compute_sky(s, at); });
    add(std::string("naive_double/") + at.name, [&at](benchmark::State& s) { bm_naive(s, at); });
    add(std::string("erfa/") + at.name, [&at](benchmark::State& s) { bm_erfa(s, at); });
    add(std::string("bodies/") + at.name, [&at](benchmark::State& s) { bm_bodies(s, at); });
  }
  for (int step = 0; step <= catalogue_steps; ++step) {
    add("compute_sky_growth/" + std::to_string(entries_at_step(step)),
        [step](benchmark::State& s) { bm_compute_sky_growth(s, step); });
  }
  for (const View& view : views) {
    add(std::string("draw_sky/") + view.name, [&view](benchmark::State& s) { bm_draw_sky(s, view, 0); });
    add(std::string("draw_sky_names/") + view.name, [&view](benchmark::State& s) { bm_draw_sky(s, view, 1); });
  }
  add("screen_to_argb", bm_screen_to_argb);
  add("memcpy_frame", bm_memcpy_frame);
  add("page_up_step", [](benchmark::State& s) { bm_page_up_step(s, 0); });
  add("page_up_step_planets", [](benchmark::State& s) { bm_page_up_step(s, 1); });
  add("precise_share/5min", [](benchmark::State& s) { bm_precise_share(s, program_step_days); });
  add("precise_share/day", [](benchmark::State& s) { bm_precise_share(s, 1.0); });
  add("tonight", bm_tonight);
  add("city_lookup", bm_city_lookup);
}

// A target whose benchmarks were filtered out of the run is reported as unmeasured.
void print_target(const char* name, bool measured_here, const char* measured, const char* target, bool met) {
  if (!measured_here) {
    std::printf("TARGET %s - %s unmeasured\n", name, target);
    return;
  }
  std::printf("TARGET %s %s %s %s\n", name, measured, target, met ? "met" : "missed");
}

// The cost of a pass from an empty to the full catalogue at the first instant,
// and the least-squares cost of one more visible entry, so that growth is on record.
void print_growth(const SummaryReporter& r) {
  double sum_v = 0.0, sum_t = 0.0, sum_vv = 0.0, sum_vt = 0.0;
  int n = 0;
  std::printf("  compute_sky by catalogue size (%s):\n", instants[0].name);
  for (int step = 0; step <= catalogue_steps; ++step) {
    double t = r.seconds("compute_sky_growth/" + std::to_string(entries_at_step(step)));
    if (t <= 0.0) continue;
    double v = visible_at_step[step];
    std::printf("    %5d entries  %5.0f visible  %6.1f us\n", entries_at_step(step), v, t * 1e6);
    sum_v += v;
    sum_t += t;
    sum_vv += v * v;
    sum_vt += v * t;
    ++n;
  }
  double spread = n * sum_vv - sum_v * sum_v;
  if (n < 2 || spread <= 0.0) return;
  double slope = (n * sum_vt - sum_v * sum_t) / spread;
  std::printf("    per visible entry %.1f ns (least squares over the sizes)\n", slope * 1e9);
}

// The ratios of every comparison and one line per target; the speed-ups take
// the least favourable instant.
void print_summary(const SummaryReporter& r) {
  double worst_naive = 0.0, worst_erfa = 0.0;
  bool first = true;
  std::printf("\nRatios (fastest repetition of each):\n");
  for (const Instant& at : instants) {
    double own = r.seconds(std::string("compute_sky/") + at.name);
    double naive = r.seconds(std::string("naive_double/") + at.name);
    double erfa = r.seconds(std::string("erfa/") + at.name);
    if (own <= 0.0 || naive <= 0.0 || erfa <= 0.0) continue;
    std::printf("  %s  compute_sky %.1f us  naive_double %.1f us (%.1fx)  erfa %.1f us (%.1fx)\n", at.name, own * 1e6,
                naive * 1e6, naive / own, erfa * 1e6, erfa / own);
    worst_naive = first ? naive / own : std::min(worst_naive, naive / own);
    worst_erfa = first ? erfa / own : std::min(worst_erfa, erfa / own);
    first = false;
  }
  print_growth(r);
  double worst_names = 0.0;
  for (const View& view : views) {
    const double plain = r.seconds(std::string("draw_sky/") + view.name);
    const double named = r.seconds(std::string("draw_sky_names/") + view.name);
    std::printf("  draw_sky/%-12s %.1f us, with the names %.1f us\n", view.name, plain * 1e6, named * 1e6);
    if (plain > 0.0 && named > 0.0) worst_names = std::max(worst_names, named / plain - 1.0);
  }
  double argb = r.seconds("screen_to_argb");
  double copy = r.seconds("memcpy_frame");
  double step = r.seconds("page_up_step");
  double planets_step = r.seconds("page_up_step_planets");
  double worst_bodies = 0.0;
  for (const Instant& at : instants) {
    double bodies = r.seconds(std::string("bodies/") + at.name);
    if (bodies <= 0.0 || planets_step <= 0.0) continue;
    std::printf("  %s  bodies placed and drawn %.2f us = %.2f %% of a Page Up step with --planets\n", at.name,
                bodies * 1e6, 100.0 * bodies / planets_step);
    worst_bodies = std::max(worst_bodies, bodies / planets_step);
  }
  double argb_ratio = copy > 0.0 ? argb / copy : 0.0;
  std::printf("  screen_to_argb %.1f us  memcpy_frame %.1f us (%.2fx)\n", argb * 1e6, copy * 1e6, argb_ratio);
  std::printf("  page_up_step %.1f us = %.2f %% of a 60 Hz frame\n", step * 1e6, 100.0 * step / frame_seconds);
  std::printf("  page_up_step_planets %.1f us (%.1f us more than without)\n", planets_step * 1e6,
              (planets_step - step) * 1e6);
  std::printf("  city_lookup %.2f ms\n", r.seconds("city_lookup") * 1e3);

  char measured[32], target[32];
  std::printf("\n");
  std::snprintf(measured, sizeof measured, "%.1fx", worst_naive);
  std::snprintf(target, sizeof target, ">=%.0fx", naive_speedup_target);
  print_target("compute_sky_vs_naive_double", !first, measured, target, worst_naive >= naive_speedup_target);
  std::snprintf(measured, sizeof measured, "%.1fx", worst_erfa);
  std::snprintf(target, sizeof target, ">=%.0fx", erfa_speedup_target);
  print_target("compute_sky_vs_erfa", !first, measured, target, worst_erfa >= erfa_speedup_target);
  std::snprintf(measured, sizeof measured, "%.2fx", argb_ratio);
  std::snprintf(target, sizeof target, "<=%.0fx", argb_memcpy_target);
  print_target("screen_to_argb_vs_memcpy", argb > 0.0 && copy > 0.0, measured, target,
               argb_ratio <= argb_memcpy_target);
  std::snprintf(measured, sizeof measured, "%.2f%%", 100.0 * step / frame_seconds);
  std::snprintf(target, sizeof target, "<%.0f%%", 100.0 * page_up_share_target);
  print_target("page_up_step_of_60hz_frame", step > 0.0, measured, target, step < page_up_share_target * frame_seconds);
  std::snprintf(measured, sizeof measured, "%.2f%%", 100.0 * worst_bodies);
  std::snprintf(target, sizeof target, "<%.0f%%", 100.0 * added_feature_share_target);
  print_target("bodies_of_page_up_step", worst_bodies > 0.0, measured, target,
               worst_bodies < added_feature_share_target);
  std::snprintf(measured, sizeof measured, "%.2f%%", 100.0 * worst_names);
  std::snprintf(target, sizeof target, "<%.0f%%", 100.0 * added_feature_share_target);
  print_target("star_names_of_draw_sky", r.seconds("draw_sky_names/low") > 0.0, measured, target,
               worst_names < added_feature_share_target);
  for (const double step_days : {program_step_days, 1.0}) {
    const double share = precise_share(step_days);
    std::snprintf(measured, sizeof measured, "%.2f%%", 100.0 * share);
    std::snprintf(target, sizeof target, "<%.0f%%", 100.0 * added_feature_share_target);
    print_target(step_days == 1.0 ? "precise_of_page_up_day_step" : "precise_of_page_up_step",
                 !precise_ratios[step_days].empty(), measured, target, share < added_feature_share_target);
  }
  const double tonight = r.seconds("tonight");
  std::snprintf(measured, sizeof measured, "%.2fms", tonight * 1e3);
  std::snprintf(target, sizeof target, "<%.0fms", tonight_target_seconds * 1e3);
  print_target("tonight_almanac", tonight > 0.0, measured, target, tonight < tonight_target_seconds);
  const double city = r.seconds("city_lookup");
  std::snprintf(measured, sizeof measured, "%.2fms", city * 1e3);
  std::snprintf(target, sizeof target, "<%.0fms", city_lookup_target_seconds * 1e3);
  print_target("city_lookup_at_start_up", city > 0.0, measured, target, city < city_lookup_target_seconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (!start_session()) {
    std::fprintf(stderr, "vorq_bench: cannot load the data files from %s\n", VORQ_DATA_DIR);
    return 1;
  }
  register_benchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  print_summary(reporter);
  return 0;
}
