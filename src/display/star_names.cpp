#include "display/star_names.h"

#include <cstring>
#include <initializer_list>

#include "display/horizon.h"
#include "display/objects.h"
#include "display/planes.h"
#include "display/projection.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "sky/catalogue.h"
#include "sky/sky_pass.h"
#include "state/sky_state.h"

bool star_names_on = false;

namespace {

constexpr int name_gap = 3;         // pixels between a star's glyph and its name
constexpr int glyph_reach = 1;      // pixels from a star's centre to the edge of its arms
constexpr int name_rise = 4;        // the name's top lies this far above the star's centre
constexpr int name_margin = 1;      // blank pixels kept round a name
constexpr int first_name_row = 15;  // the status line's texts take the rows above

// The shown names as the text font draws them, made once in graphics mode.
constexpr int shown_name_capacity = 192;
constexpr int bitmap_rows = 12;                        // enough for any font's capitals and descenders
constexpr int bitmap_row_bytes = 24;                   // 192 pixels, room for the widest name and a shift
constexpr int widest_name = bitmap_row_bytes * 8 - 8;  // pixels, leaving a byte for the shift
constexpr int scratch_bytes = bitmap_rows * plane_row_bytes;
struct NameBitmapTable {
  bool made;
  int16_t height;                                                    // rows inked in any of the names, 0..12
  int16_t width[shown_name_capacity];                                // pixels, as textwidth gives them
  uint8_t rows[shown_name_capacity][bitmap_rows][bitmap_row_bytes];  // 1 bits inked, bit 7 leftmost
};
NameBitmapTable NameBitmaps;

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

// The count of name loads the bitmaps and places above were made after.
uint16_t names_seen = 0;

// A fresh reading of the names leaves the bitmaps and places of the old ones stale.
void forget_old_names() {
  if (names_seen == names_loads) return;
  names_seen = names_loads;
  placed.valid = false;
  NameBitmaps.made = false;
}

// The named stars' places for the instant and place of the last sky pass.
void place_named_stars() {
  if (placed.valid && placed.julian_day == julian_day && placed.latitude == latitude && placed.longitude == longitude &&
      placed.sidereal_time == local_sidereal_time)
    return;
  for (int i = 0; i < name_count; ++i) {
    placed.above[i] = false;
    if (Names.kind[i] != name_drawn_star) continue;
    placed.above[i] = entry_place(Names.entry[i], &placed.altitude[i], &placed.azimuth[i]) != 0;
  }
  placed.julian_day = julian_day;
  placed.latitude = latitude;
  placed.longitude = longitude;
  placed.sidereal_time = local_sidereal_time;
  placed.valid = true;
}

uint64_t eight_bytes(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Whether any pixel of the box (both corners included) shows the label
// colour: a constellation name or a body's name.
// Eight bytes of each plane are tested at a time, under a mask of the box's
// bits; the box lies above the last row, so the reads stay inside the planes.
bool label_ink_in(int left, int top, int right, int bottom) {
  const int first = left >> 3, last = right >> 3;
  const int bytes = last - first + 1;
  const int chunks = (bytes + 7) / 8;  // 1..4: the widest name, its margins and a shift take 25 bytes
  uint64_t masks[4] = {};
  for (int c = 0; c < chunks; ++c) {
    const int in_chunk = bytes - 8 * c < 8 ? bytes - 8 * c : 8;
    masks[c] = in_chunk == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * in_chunk)) - 1;
  }
  // The pixels left of the box in its first byte and right of it in its last.
  masks[0] &= ~uint64_t{0xFF} | (0xFFu >> (left & 7));
  const int last_at = 8 * ((bytes - 1) % 8);
  masks[chunks - 1] &= ~(uint64_t{0xFF} << last_at) | uint64_t{(0xFFu << (7 - (right & 7))) & 0xFFu} << last_at;
  for (int y = top; y <= bottom; ++y) {
    const int at = y * plane_row_bytes + first;
    for (int c = 0; c < chunks; ++c) {
      const int o = at + 8 * c;
      // Most of the sky is black: plane 0 alone rules out most of the box.
      const uint64_t plane_0 = eight_bytes(screen_planes[0] + o) & masks[c];
      if (plane_0 == 0) continue;
      const uint64_t others =
          eight_bytes(screen_planes[1] + o) | eight_bytes(screen_planes[2] + o) | eight_bytes(screen_planes[3] + o);
      if (plane_0 & ~others) return true;
    }
  }
  return false;
}

// Copies the top rows of the screen planes out and back, round the drawing of a name bitmap.
void swap_scratch_rows(uint8_t saved[4][scratch_bytes]) {
  for (int p = 0; p < 4; ++p) {
    for (int i = 0; i < scratch_bytes; ++i) {
      const uint8_t b = screen_planes[p][i];
      screen_planes[p][i] = saved[p][i];
      saved[p][i] = b;
    }
  }
}

// Each shown name drawn once by the text font into the cleared top rows of
// the screen, read back as a bitmap, and the rows put back as they were.
void make_name_bitmaps() {
  static uint8_t saved[4][scratch_bytes];
  std::memset(saved, 0, sizeof saved);
  swap_scratch_rows(saved);
  const int colour = getcolor();
  setcolor(label_colour);
  NameBitmaps.height = 0;
  for (int i = 0; i < name_count && i < shown_name_capacity; ++i) {
    if (Names.kind[i] != name_drawn_star) continue;
    std::memset(screen_planes[0], 0, scratch_bytes);
    outtextxy(0, 0, Names.text[i]);
    const int width = textwidth(Names.text[i]);
    NameBitmaps.width[i] = static_cast<int16_t>(width < widest_name ? width : widest_name);
    for (int r = 0; r < bitmap_rows; ++r) {
      std::memcpy(NameBitmaps.rows[i][r], screen_planes[0] + r * plane_row_bytes, bitmap_row_bytes);
      for (uint8_t b : NameBitmaps.rows[i][r])
        if (b && r + 1 > NameBitmaps.height) NameBitmaps.height = static_cast<int16_t>(r + 1);
    }
  }
  setcolor(colour);
  swap_scratch_rows(saved);
  NameBitmaps.made = true;
}

void put_eight_bytes(uint8_t* p, uint64_t v) { std::memcpy(p, &v, sizeof v); }

// The pixels of eight bytes that show a star or a body: neither the sky's
// black nor the lines' slot 15, so neither empty sky nor a line.
uint64_t star_bits(int at) {
  const uint64_t p0 = eight_bytes(screen_planes[0] + at), p1 = eight_bytes(screen_planes[1] + at);
  const uint64_t p2 = eight_bytes(screen_planes[2] + at), p3 = eight_bytes(screen_planes[3] + at);
  return (p0 | p1 | p2 | p3) & ~(p0 & p1 & p2 & p3);
}

// Writes name i's bitmap in star_name_colour with its top-left corner at
// (left, top), eight bytes of each plane at a time: each row is shifted right
// by left & 7 pixels as a big-endian word, so bit 7 of the first byte stays
// leftmost. A star's pixels under the ink keep their slot, so no star is lost
// behind a name. The caller has checked that the name fits, so the writes stay
// inside the planes, and the bytes past the name's end are left as they were.
void draw_name_bitmap(int i, int left, int top) {
  const int shift = left & 7;
  const int chunks = (shift + NameBitmaps.width[i] + 63) / 64;
  for (int r = 0; r < NameBitmaps.height; ++r) {
    const uint8_t* source = NameBitmaps.rows[i][r];
    const int at = (top + r) * plane_row_bytes + (left >> 3);
    uint64_t carried = 0;
    for (int c = 0; c < chunks; ++c) {
      const uint64_t word = __builtin_bswap64(eight_bytes(source + 8 * c));
      const uint64_t ink = __builtin_bswap64(shift ? (word >> shift) | carried : word);
      carried = shift ? word << (64 - shift) : 0;
      const uint64_t bits = ink & ~star_bits(at + 8 * c);
      for (int p = 0; p < 4; ++p) {
        uint8_t* plane = screen_planes[p] + at + 8 * c;
        const bool set = (star_name_colour >> p) & 1;
        put_eight_bytes(plane, set ? eight_bytes(plane) | bits : eight_bytes(plane) & ~bits);
      }
    }
  }
  screen_changed = true;
}

// The boxes of the names drawn in the frame so far, margins included.
struct NameBox {
  int16_t left, top, right, bottom;  // pixels, both corners included
};
NameBox drawn_boxes[shown_name_capacity];
int drawn_box_count = 0;

bool box_meets_a_drawn_name(const NameBox& box) {
  for (int k = 0; k < drawn_box_count; ++k) {
    const NameBox& d = drawn_boxes[k];
    if (box.left <= d.right && d.left <= box.right && box.top <= d.bottom && d.top <= box.bottom) return true;
  }
  return false;
}

// The box of a name whose left edge is at left, with its margin.
NameBox name_box(int left, int top, int width) {
  return {static_cast<int16_t>(left - name_margin), static_cast<int16_t>(top - name_margin),
          static_cast<int16_t>(left + width - 1 + name_margin),
          static_cast<int16_t>(top + NameBitmaps.height - 1 + name_margin)};
}

// A name fits when it lies whole on the screen between the status line and
// the panorama, with a margin clear of every other name.
bool name_fits(const NameBox& box) {
  if (box.left < 0 || box.top + name_margin < first_name_row || box.right > screen_width - 1) return false;
  if (box.bottom + 1 > horizon_row) return false;
  return !box_meets_a_drawn_name(box) && !label_ink_in(box.left, box.top, box.right, box.bottom);
}

// Right of the star, else left of it, else not at all.
void place_name(int i, int16_t x, int16_t y) {
  const int width = NameBitmaps.width[i];
  const int top = y - name_rise;
  for (int left : {x + glyph_reach + name_gap, x - glyph_reach - name_gap - width}) {
    const NameBox box = name_box(left, top, width);
    if (!name_fits(box)) continue;
    draw_name_bitmap(i, left, top);
    drawn_boxes[drawn_box_count++] = box;
    return;
  }
}

// Where the stars named so far in the frame stand.
struct StarSpot {
  int16_t x, y;
};
StarSpot named_spots[shown_name_capacity];
int named_spot_count = 0;

// Whether a star already named stands on (x, y), as α Centauri A and B do:
// the place keeps the brighter star's name alone.
bool spot_taken(int16_t x, int16_t y) {
  for (int k = 0; k < named_spot_count; ++k) {
    if (named_spots[k].x == x && named_spots[k].y == y) return true;
  }
  named_spots[named_spot_count++] = {x, y};
  return false;
}

}  // namespace

// The brighter stars come first in the table, so where two names would meet
// the brighter star keeps its name.
void draw_star_names() {
  forget_old_names();
  if (!NameBitmaps.made) make_name_bitmaps();
  place_named_stars();
  drawn_box_count = 0;
  named_spot_count = 0;
  for (int i = 0; i < name_count && i < shown_name_capacity; ++i) {
    if (!placed.above[i] || !project_object(placed.altitude[i], placed.azimuth[i])) continue;
    // Only where the star itself shows.
    if (!placeable(screen_x, screen_y) || screen_pixel(screen_x, screen_y) == 0) continue;
    if (spot_taken(screen_x, screen_y)) continue;
    place_name(i, screen_x, screen_y);
  }
}

void toggle_star_names() {
  if (!star_names_on && name_count == 0) load_names();
  star_names_on = !star_names_on;
}
