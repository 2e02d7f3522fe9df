#include "display/star_names.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "display/horizon.h"
#include "display/objects.h"
#include "display/planes.h"
#include "display/projection.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "shared/sky_state.h"
#include "sky/catalogue.h"
#include "sky/transform.h"

uint8_t star_names_on = 0;
NameTable Names;
int16_t name_count = 0;

namespace {

constexpr int name_gap = 3;         // pixels between a star's glyph and its name
constexpr int glyph_reach = 1;      // pixels from a star's centre to the edge of its arms
constexpr int name_rise = 4;        // the name's top lies this far above the star's centre
constexpr int name_height = 8;      // rows the name's capitals and descenders take
constexpr int name_margin = 1;      // blank pixels kept round a name
constexpr int first_name_row = 15;  // the status line's texts take the rows above

// Where the named stars stood when their places were last worked out, so
// that panning the view reuses them.
struct PlacedStars {
  double julian_day;
  int16_t latitude, longitude, sidereal_time;
  bool valid;
  bool above[name_capacity];
  int16_t altitude[name_capacity];
  uint16_t azimuth[name_capacity];
};
PlacedStars placed;

uint16_t little_word(const uint8_t* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }

bool sound_record(const uint8_t* r) {
  return little_word(r) < catalogue_entries && r[2] <= name_messier && r[3] != 0 &&
         std::memchr(r + 3, 0, name_text_bytes) != nullptr;
}

// The named stars' places for the instant and place of the last sky pass:
// the same transform, and the same declination window, as the visible list's.
void place_named_stars() {
  if (placed.valid && placed.julian_day == julian_day && placed.latitude == latitude && placed.longitude == longitude &&
      placed.sidereal_time == local_sidereal_time)
    return;
  for (int i = 0; i < name_count; ++i) {
    placed.above[i] = false;
    if (Names.kind[i] != name_drawn_star) continue;
    const int16_t dec = Catalogue.declination[Names.entry[i]];
    if (dec < dec_min || dec > dec_max) continue;
    const int16_t hour =
        hour_angle(static_cast<uint16_t>(local_sidereal_time), Catalogue.right_ascension[Names.entry[i]]);
    placed.above[i] = horizontal_position(dec, hour, &placed.altitude[i], &placed.azimuth[i]) != 0;
  }
  placed.julian_day = julian_day;
  placed.latitude = latitude;
  placed.longitude = longitude;
  placed.sidereal_time = local_sidereal_time;
  placed.valid = true;
}

// Whether any pixel of the box (both corners included) shows the label
// colour: a constellation name, a body's name or a star name drawn before.
bool label_ink_in(int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    const int row = y * plane_row_bytes;
    for (int b = left >> 3; b <= right >> 3; ++b) {
      uint8_t mask = 0xFF;
      if (b == left >> 3) mask &= static_cast<uint8_t>(0xFF >> (left & 7));
      if (b == right >> 3) mask &= static_cast<uint8_t>(0xFF << (7 - (right & 7)));
      const uint8_t label_pixels = static_cast<uint8_t>(screen_planes[0][row + b] & ~screen_planes[1][row + b] &
                                                        ~screen_planes[2][row + b] & ~screen_planes[3][row + b]);
      if (label_pixels & mask) return true;
    }
  }
  return false;
}

// A name whose left edge is at left fits when it lies whole on the screen
// between the status line and the panorama, with a margin clear of every other name.
bool name_fits(int left, int top, int width) {
  const int right = left + width - 1;
  if (left - name_margin < 0 || top < first_name_row || right + name_margin > screen_width - 1) return false;
  if (top + name_height + name_margin > horizon_row) return false;
  return !label_ink_in(left - name_margin, top - name_margin, right + name_margin, top + name_height - 1 + name_margin);
}

// Right of the star, else left of it, else not at all.
void place_name(int16_t x, int16_t y, const char* text) {
  const int width = textwidth(text);
  const int top = y - name_rise;
  const int right_of_star = x + glyph_reach + name_gap;
  const int left_of_star = x - glyph_reach - name_gap - width;
  if (name_fits(right_of_star, top, width)) {
    outtextxy(right_of_star, top, text);
  } else if (name_fits(left_of_star, top, width)) {
    outtextxy(left_of_star, top, text);
  }
}

}  // namespace

int load_names() {
  name_count = 0;
  placed.valid = false;
  std::FILE* f = open_regular_file(names_file_name);
  if (!f) return 0;
  uint8_t count_bytes[2];
  bool sound = std::fread(count_bytes, 1, 2, f) == 2 && little_word(count_bytes) <= name_capacity;
  const int count = sound ? little_word(count_bytes) : 0;
  for (int i = 0; sound && i < count; ++i) {
    uint8_t r[name_record_bytes];
    sound = std::fread(r, 1, name_record_bytes, f) == name_record_bytes && sound_record(r);
    if (!sound) break;
    Names.entry[i] = little_word(r);
    Names.kind[i] = r[2];
    std::memcpy(Names.text[i], r + 3, name_text_bytes);
  }
  sound = sound && std::fgetc(f) == EOF;
  std::fclose(f);
  name_count = static_cast<int16_t>(sound ? count : 0);
  return sound ? 1 : 0;
}

int find_name(const char* text) {
  for (int i = 0; i < name_count; ++i) {
    const char* a = Names.text[i];
    const char* b = text;
    while (*a && std::tolower(static_cast<unsigned char>(*a)) == std::tolower(static_cast<unsigned char>(*b))) {
      ++a;
      ++b;
    }
    if (*a == '\0' && *b == '\0') return i;
  }
  return -1;
}

// The brighter stars come first in the table, so where two names would meet
// the brighter star keeps its name.
void draw_star_names() {
  place_named_stars();
  const int colour = getcolor();
  setcolor(label_colour);
  for (int i = 0; i < name_count; ++i) {
    if (!placed.above[i] || !project_object(placed.altitude[i], placed.azimuth[i])) continue;
    // Only where the star itself shows.
    if (!placeable(screen_x, screen_y) || screen_pixel(screen_x, screen_y) == 0) continue;
    place_name(screen_x, screen_y, Names.text[i]);
  }
  setcolor(colour);
}
