// The files that the headless twin's script asks for. Each report is made in
// memory, then written to a fresh file beside its real target and renamed into
// place, so that a failure leaves the target, and any link to it, as they were.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "astro/calendar.h"
#include "backends/headless/headless.h"
#include "display/horizon.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "requests/pictures/png_file.h"
#include "shell/keyboard.h"
#include "sky/visible_list.h"
#include "state/sky_state.h"
#include "ui/info_panel.h"

namespace {

void print_date(std::FILE* f, const char* name, const CalendarRecord& d) {
  std::fprintf(f, "%s=%d %d %d %d %d %d\n", name, d.year, d.month, d.day, d.hour, d.minute, d.weekday);
}

// Puts the bytes into path through a fresh file beside its target. No fsync:
// a report need not outlive a crash, only never be torn by a failure.
bool put_report(const char* path, const char* bytes, size_t size, std::string* reason) {
  PendingReplacement pending;
  char ignored[256];
  if (begin_replacement(path, &pending, ignored, sizeof ignored) != Replacement::replaced) {
    *reason = replacement_error(pending);
    return false;
  }
  if (!write_whole(pending.fd, reinterpret_cast<const uint8_t*>(bytes), size)) {
    *reason = std::strerror(errno);
    abandon_replacement(&pending);
    return false;
  }
  if (finish_replacement(&pending, false, ignored, sizeof ignored) != Replacement::replaced) {
    *reason = replacement_error(pending);
    return false;
  }
  return true;
}

// Runs make_body on an in-memory file, then puts what it wrote into path.
template <typename MakeBody>
bool write_report(const char* path, std::string* reason, MakeBody make_body) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&buffer, &size);
  if (!f) {
    *reason = std::strerror(errno);
    return false;
  }
  const bool made = make_body(f);
  const bool closed = std::fclose(f) == 0;
  bool written = false;
  if (made && closed) {
    written = put_report(path, buffer, size, reason);
  } else {
    *reason = std::strerror(ENOMEM);
  }
  std::free(buffer);
  return written;
}

}  // namespace

void (*picture_written)(const char* path) = nullptr;

// The palette slots as they are, with each slot's colour worked out once.
bool write_snap(const char* path, std::string* reason) {
  static uint8_t nibbles[screen_width * screen_height / 2];
  uint8_t palette[16][3];
  for (int s = 0; s < 16; ++s) slot_rgb(static_cast<uint8_t>(s), palette[s]);
  screen_to_nibbles(nibbles);
  if (!write_report(path, reason,
                    [&](std::FILE* f) { return write_indexed_png(f, screen_width, screen_height, palette, nibbles); }))
    return false;
  if (picture_written) picture_written(path);
  return true;
}

void (*frame_taken)(const std::vector<uint8_t>& bytes) = nullptr;

namespace {

// The bytes of a frame report: the palette slot of every pixel, row after
// row, then the red, green and blue (0..63) of each of the 16 slots.
std::vector<uint8_t> frame_report() {
  std::vector<uint8_t> bytes;
  bytes.reserve(screen_width * screen_height + 48);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) bytes.push_back(screen_pixel(x, y));
  }
  for (int s = 0; s < 16; ++s) {
    uint8_t colour[3];
    slot_colour(static_cast<uint8_t>(s), colour);
    bytes.insert(bytes.end(), colour, colour + 3);
  }
  return bytes;
}

}  // namespace

bool write_frame(const char* path, std::string* reason) {
  if (frame_taken) {
    frame_taken(frame_report());
    return true;
  }
  if (!write_report(path, reason, [](std::FILE* f) {
        const std::vector<uint8_t> bytes = frame_report();
        return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::ferror(f) == 0;
      }))
    return false;
  if (picture_written) picture_written(path);
  return true;
}

bool write_info(const char* path, std::string* reason) {
  return write_report(path, reason, [](std::FILE* f) {
    for (int i = 0; info_shown && i < info_line_count; ++i) std::fprintf(f, "%s\n", info_lines[i]);
    return true;
  });
}

bool write_state(const char* path, std::string* reason) {
  return write_report(path, reason, [](std::FILE* f) {
    std::fprintf(f, "julian_day=%.6f\n", julian_day);
    std::fprintf(f, "time_zone=%d\n", time_zone);
    std::fprintf(f, "latitude=%d\n", latitude);
    std::fprintf(f, "longitude=%d\n", longitude);
    std::fprintf(f, "time_step_minutes=%d\n", time_step_minutes);
    std::fprintf(f, "view_step=%d\n", view_step);
    std::fprintf(f, "time_step_days=%.9f\n", time_step_days);
    std::fprintf(f, "dec_min=%d\n", dec_min);
    std::fprintf(f, "dec_max=%d\n", dec_max);
    std::fprintf(f, "local_sidereal_time=%u\n", static_cast<unsigned>(static_cast<uint16_t>(local_sidereal_time)));
    print_date(f, "ut", UtDate);
    print_date(f, "local", LocalDate);
    std::fprintf(f, "view_azimuth=%d\n", view_azimuth);
    std::fprintf(f, "view_altitude=%d\n", view_altitude);
    std::fprintf(f, "constellations_on=%u\n", constellations_on);
    std::fprintf(f, "bright_mode=%u\n", bright_mode);
    std::fprintf(f, "last_scancode=%u\n", static_cast<unsigned>(last_scancode));
    std::fprintf(f, "vis_count=%d\n", vis_count);
    std::fprintf(f, "horizon_row=%d\n", horizon_row);
    return std::ferror(f) == 0;
  });
}

bool write_visible(const char* path, std::string* reason) {
  return write_report(path, reason, [](std::FILE* f) {
    for (int i = 0; i < vis_count; ++i) {
      std::fprintf(f, "%d %u %u\n", VisibleList.altitude[i], static_cast<unsigned>(VisibleList.azimuth[i]),
                   static_cast<unsigned>(VisibleList.object_code[i]));
    }
    return std::ferror(f) == 0;
  });
}
