// vorq-headless --render: runs the program on the script built from the
// options and keeps its snapshots as a PNG or an animated GIF.
#include "backends/headless/render.h"

#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "display/star_names.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "sky/planets.h"
#include "sky/sky_pass.h"
#include "state/message_text.h"
#include "state/sky_state.h"

namespace {

constexpr int frame_pixels = screen_width * screen_height;
constexpr int palette_bytes = 16 * 3;
// Twenty frames a second plays a night smoothly and every viewer honours it.
constexpr int frame_delay_centiseconds = 5;
constexpr double progress_after_seconds = 1.0;
constexpr double progress_every_seconds = 0.1;

using Clock = std::chrono::steady_clock;

// Everything a run leaves on the disk until it has succeeded, so that an
// early end removes it.
struct RenderRun {
  std::string output;          // the picture's file as the user named it
  PendingReplacement picture;  // the PNG or GIF being written, renamed over its target at the end
  GifFileType* gif = nullptr;
  int gif_error = 0;  // errno of the first frame that could not be added, 0 while all went in
  uint8_t global_palette[palette_bytes];
  int pictures = 0;
  int frames_wanted = 1;
  Clock::time_point started;
  Clock::time_point last_progress;
  bool progress_shown = false;
};

RenderRun run;

// Registered at exit: whatever the run leaves behind is removed, however it ends.
void remove_leftovers() {
  if (run.gif) {
    int ignored;
    EGifCloseFile(run.gif, &ignored);
    run.gif = nullptr;
  }
  abandon_replacement(&run.picture);
}

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void show_progress(bool last) {
  const int fd = STDERR_FILENO;
  if (!isatty(fd) || seconds_since(run.started) < progress_after_seconds) return;
  if (!last && run.progress_shown && seconds_since(run.last_progress) < progress_every_seconds) return;
  dprintf(fd, "\rvorq-headless: frame %d of %d%s", run.pictures, run.frames_wanted, last ? "\n" : "");
  run.progress_shown = true;
  run.last_progress = Clock::now();
}

ColorMapObject* colour_map_of(const uint8_t* palette) {
  GifColorType colours[16];
  for (int s = 0; s < 16; ++s) {
    // The snapshots' scaling of the 6-bit colour registers.
    colours[s].Red = eight_bit_level(palette[s * 3]);
    colours[s].Green = eight_bit_level(palette[s * 3 + 1]);
    colours[s].Blue = eight_bit_level(palette[s * 3 + 2]);
  }
  return GifMakeMapObject(16, colours);
}

// The screen size, the first frame's palette and an endless loop.
bool start_gif(const uint8_t* palette) {
  std::memcpy(run.global_palette, palette, palette_bytes);
  ColorMapObject* map = colour_map_of(palette);
  EGifSetGifVersion(run.gif, true);
  bool ok = map && EGifPutScreenDesc(run.gif, screen_width, screen_height, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType endless_loop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(run.gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(run.gif, sizeof application, application) == GIF_OK &&
       EGifPutExtensionBlock(run.gif, sizeof endless_loop, endless_loop) == GIF_OK &&
       EGifPutExtensionTrailer(run.gif) == GIF_OK;
  return ok;
}

// One frame report (slots, then the palette) as one GIF image; a palette
// that differs from the first frame's goes with the image.
bool add_gif_frame(const std::vector<uint8_t>& bytes) {
  const uint8_t* slots = bytes.data();
  const uint8_t* palette = slots + frame_pixels;
  if (run.pictures == 0 && !start_gif(palette)) return false;
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, frame_delay_centiseconds, NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  const size_t extension_size = EGifGCBToExtension(&control, extension);
  ColorMapObject* local = std::memcmp(palette, run.global_palette, palette_bytes) ? colour_map_of(palette) : nullptr;
  bool ok = EGifPutExtension(run.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extension_size), extension) == GIF_OK &&
            EGifPutImageDesc(run.gif, 0, 0, screen_width, screen_height, false, local) == GIF_OK;
  GifFreeMapObject(local);
  GifPixelType row[screen_width];
  for (int y = 0; ok && y < screen_height; ++y) {
    std::memcpy(row, slots + y * screen_width, screen_width);
    ok = EGifPutLine(run.gif, row, screen_width) == GIF_OK;
  }
  return ok;
}

int cannot_write(const std::string& path, const std::string& reason);

// After the last picture: the GIF closed and the picture renamed into place.
int keep_pictures() {
  if (run.gif) {
    int gif_error = 0;
    errno = 0;
    const bool closed = EGifCloseFile(run.gif, &gif_error) == GIF_OK;
    const int close_error = errno ? errno : EIO;
    run.gif = nullptr;
    if (run.gif_error) return cannot_write(run.output, std::strerror(run.gif_error));
    if (!closed) return cannot_write(run.output, std::strerror(close_error));
  }
  char ignored[256];
  if (finish_replacement(&run.picture, false, ignored, sizeof ignored) != Replacement::replaced)
    return cannot_write(run.output, replacement_error(run.picture));
  return 0;
}

void picture_kept() {
  ++run.pictures;
  show_progress(run.pictures == run.frames_wanted);
  if (run.pictures == run.frames_wanted) std::exit(keep_pictures());
}

void on_picture_written(const char*) { picture_kept(); }

void on_frame_taken(const std::vector<uint8_t>& bytes) {
  errno = 0;
  if ((bytes.size() != static_cast<size_t>(frame_pixels + palette_bytes) || !add_gif_frame(bytes)) && !run.gif_error) {
    run.gif_error = errno ? errno : EIO;
  }
  picture_kept();
}

int bad_input(const std::string& message) {
  std::fprintf(stderr, "vorq-headless: %s\n", message.c_str());
  return 2;
}

// Names the user's file, never the temporary one the failure was in.
int cannot_write(const std::string& path, const std::string& reason) {
  return bad_input("--render: cannot write " + printable_excerpt(path) + ": " + reason);
}

void on_report_failed(const char*, const std::string& reason) { cannot_write(run.output, reason); }

// The picture's file is replaced only when it is complete: the picture is
// written beside the file its name leads to, so that the rename at the end
// stays on one file system. A file its user may not write is left as it is.
int start_picture(const RenderOptions& options) {
  char ignored[256];
  switch (begin_replacement(options.output.c_str(), &run.picture, ignored, sizeof ignored)) {
    case Replacement::replaced: break;
    case Replacement::left_alone:
      return bad_input("--render: " + printable_excerpt(options.output) +
                       " may not be written by its user: left as it is");
    case Replacement::failed: return cannot_write(options.output, replacement_error(run.picture));
  }
  if (!options.gif) return 0;
  // giflib closes the descriptor it is given; the replacement closes its own.
  const int gif_fd = dup(run.picture.fd);
  int gif_error = 0;
  run.gif = gif_fd < 0 ? nullptr : EGifOpenFileHandle(gif_fd, &gif_error);
  if (!run.gif) {
    if (gif_fd >= 0) close(gif_fd);
    return cannot_write(options.output, std::strerror(EIO));
  }
  return 0;
}

}  // namespace

const char* const render_help =
    "Pictures from the command line:\n"
    "  vorq-headless --render FILE.png [OPTION...]   one picture of the sky\n"
    "  vorq-headless --render FILE.gif --frames N [--step MINUTES] [OPTION...]\n"
    "                                                an animated GIF, N frames one step apart\n"
    "\n"
    "The picture is what the program shows after these settings are made with its\n"
    "own keys: the settings dialog, the arrow keys, Enter, Del and Page Up.\n"
    "\n"
    "  --date YYYY-MM-DD   local date, 1900-01-01 to 2100-12-31 (default: today)\n"
    "  --time HH:MM        local time, 00:00 to 23:59 (default: 22:00)\n"
    "  --zone H            whole hours added to universal time, -12 to 12\n"
    "                      (default: the saved time zone, else 1)\n"
    "  --city NAME         the place and time zone of a city, summer time included,\n"
    "                      for --place and --zone (also --citta): Roma, München,\n"
    "                      \"Paris, US\"; the zone follows the instant frame by\n"
    "                      frame, and the local time shown is the clocks' there\n"
    "  --now               date and time default to the current minute\n"
    "                      (also --adesso)\n"
    "  --place LAT,LON     decimal degrees, north and EAST positive as on a map:\n"
    "                      44.5,12.2 or 44.5N,12.2E, 33.9S,151.2E, -33.9,151.2;\n"
    "                      latitude -90 to 90, longitude -180 to 180 (the settings\n"
    "                      dialog counts longitude west positive: it is converted).\n"
    "                      Typed as degrees and minutes, to the nearest 0.01 degree\n"
    "                      the dialog takes (default: the saved place, else 44.5,12.2)\n"
    "  --view AZ,ALT       azimuth from north through east, 0 to 360, and altitude,\n"
    "                      0 to 60, in degrees (default: north, on the horizon).\n"
    "                      The arrow keys move by the view step, from azimuth 0.02;\n"
    "                      the view step is chosen (2 to 30 degrees) that comes\n"
    "                      nearest, and of those the one with the fewest key presses\n"
    "  --view NAME         aimed at a star (Sirio, Vega, Betelgeuse), a constellation\n"
    "                      (Orione, Orsa Maggiore), a Messier object (M31) or a\n"
    "                      body (Luna, Giove; drawn with --planets): its azimuth,\n"
    "                      and the altitude that puts it at the centre, or as high\n"
    "                      as it stands; status 2 when it is below the horizon\n"
    "  --constellations    fade the constellation lines and names in (Enter)\n"
    "  --plain             the plain rendering instead of the bright one (Del)\n"
    "  --planets           also the Sun, the Moon and the planets\n"
    "  --names, --nomi     the bright stars' names\n"
    "  --night, --notte    night mode: every colour a red of its brightness\n"
    "  --frames N          frames of a .gif, 1 to 10000\n"
    "  --step MINUTES      minutes between frames (Page Up), 1 to 32000\n"
    "                      (default: the saved time step, else 5)\n"
    "\n"
    "Each picture shows the status line with its time; a .gif plays 20 frames a\n"
    "second. The data files are read from the current folder, vorq.ini is left as\n"
    "it was, and the file appears only when it is complete. Bad options give one\n"
    "line on standard error and status 2.\n"
    "\n"
    "Examples:\n"
    "  vorq-headless --render sky.png --date 2026-01-15 --time 20:30 --view 150,0 --constellations\n"
    "  vorq-headless --render night.gif --place 33.9S,151.2E --zone 10 --frames 96 --step 5\n";

int render_main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const RenderStart start = program_start();
  RenderOptions options;
  std::string error;
  if (!parse_render_options(args, start, &options, &error)) return bad_input(error);
  if (int status = settle_city_and_now(&options, start); status != 0) return status;
  if (!options.view_name.empty()) {
    const int status = aim_at_name(&options, &error);
    if (error == missing_data_message) {
      tell_missing_data();
    } else if (!error.empty()) {
      std::fprintf(stderr, "vorq-headless: %s\n", error.c_str());
    }
    if (status != 0) return status;
  }

  std::atexit(remove_leftovers);
  if (const int status = start_picture(options); status != 0) return status;
  run.output = options.output;
  run.frames_wanted = options.frames;
  if (options.planets) planets_on = true;
  if (options.names) star_names_on = true;
  if (options.night) night_mode = true;
  if (options.precise) precise_sky = true;
  // A city's zone is followed as in a session, so each frame shows the offset in force then.
  if (!options.zone_name.empty()) std::snprintf(start_zone, sizeof start_zone, "%s", options.zone_name.c_str());
  run.started = Clock::now();

  const std::string script = build_render_script(options, start, run.picture.temporary);
  if (!load_script(script, &error)) {
    std::fprintf(stderr, "vorq-headless: internal script error: %s\n", error.c_str());
    return 1;
  }
  // A GIF's frames come straight from the screen; a PNG is the snapshot's file.
  if (options.gif) {
    frame_taken = on_frame_taken;
  } else {
    picture_written = on_picture_written;
  }
  report_failed = on_report_failed;
  // The run ends in on_picture_written once the last picture is kept; the
  // program returns only when it ended first, as when its data files are missing.
  const int status = vorq_main();
  return status != 0 ? status : cannot_write(options.output, std::strerror(EIO));
}
