#include "display/horizon.h"

#include <cstdio>

#include "data_files.h"
#include "display/planes.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "state/numbers.h"
#include "state/sky_state.h"

uint8_t HorizonImage[3 * horizon_plane_bytes];
uint8_t LabelGlyphs[label_glyph_bytes];
int16_t horizon_row = no_horizon_row;
const char* const compass_texts[17] = {"    NORD",     " NORD - NE",   "NORD - EST", "  EST - NE",   "     EST",
                                       "  EST - SE",   " SUD - EST",   "  SUD - SE", "     SUD",     "  SUD - SO",
                                       " SUD - OVEST", "  OVEST - SO", "     OVEST", "  OVEST - NO", "NORD - OVEST",
                                       " NORD - NO",   "    NORD"};

namespace {

constexpr int horizon_file_bytes = 2 * horizon_plane_bytes;
constexpr uint8_t* plane_a = HorizonImage;
constexpr uint8_t* plane_b = HorizonImage + horizon_plane_bytes;
constexpr uint8_t* plane_union = HorizonImage + 2 * horizon_plane_bytes;
constexpr int16_t horizon_image_rows = 40;
constexpr int32_t panorama_repeat = 9000;  // the panorama repeats every quarter turn
constexpr int16_t compass_x = 280;
constexpr int16_t compass_y = 470;
constexpr int16_t no_compass_latitude = 8900;  // centidegrees: nearer the pole no direction is named
constexpr uint16_t compass_sector = 2250;      // 22.5 degrees per text

// Byte column of the panorama's left edge: one byte per 112.5 centidegrees,
// moving left as the view turns towards east.
int16_t horizon_byte_column(int16_t azimuth) {
  int32_t s = (full_turn - static_cast<uint16_t>(azimuth)) % panorama_repeat;
  return static_cast<int16_t>(2 * s / 225);
}

// The image plane that screen plane bit b shows under the two masks, or null for none.
const uint8_t* horizon_source(const uint8_t* image, uint8_t b, uint8_t mask_b, uint8_t mask_a) {
  if ((mask_b & b) && (mask_a & b)) return image + 2 * horizon_plane_bytes;
  if (mask_b & b) return image + horizon_plane_bytes;
  if (mask_a & b) return image;
  return nullptr;
}

// Copies the rows straight on from the image. A row starting at byte column k
// spills its last k bytes into the start of the next screen row; bytes past
// the end of the plane are dropped, as is any read beyond one image plane.
void copy_horizon_plane(uint8_t* plane, const uint8_t* source, int offset, int width_bytes, int height) {
  for (int r = 0; r < height; ++r) {
    for (int j = 0; j < width_bytes; ++j) {
      int from = r * width_bytes + j;
      int to = offset + r * plane_row_bytes + j;
      if (from >= horizon_plane_bytes || to >= plane_bytes) return;
      plane[to] = source[from];
    }
  }
}

}  // namespace

int load_horizon_and_labels() {
  const bool horizon_whole = read_data_file(horizon_file_name, HorizonImage, horizon_file_bytes);
  const bool labels_whole = read_data_file(labels_file_name, LabelGlyphs, label_glyph_bytes);
  for (int i = 0; i < horizon_plane_bytes; ++i) plane_union[i] = static_cast<uint8_t>(plane_b[i] | plane_a[i]);
  return horizon_whole && labels_whole ? 1 : 0;
}

int16_t horizon_row_of(int16_t altitude) {
  return altitude > highest_horizon_view ? no_horizon_row : static_cast<int16_t>(altitude / 13 + 439);
}

void draw_horizon(int16_t azimuth, int16_t altitude) {
  if (altitude > highest_horizon_view) return;
  horizon_row = horizon_row_of(altitude);
  blit_horizon_planes(HorizonImage, horizon_byte_column(azimuth), horizon_row, plane_row_bytes, horizon_image_rows,
                      static_cast<uint8_t>(bright_colour(2, 3)), static_cast<uint8_t>(bright_colour(2, 4)));
}

void blit_horizon_planes(const uint8_t* image, int16_t byte_column, int16_t row, int16_t width_bytes, int16_t height,
                         uint8_t mask_b, uint8_t mask_a) {
  if (byte_column < 0 || byte_column >= plane_row_bytes || row < 0 || row > last_blit_row) return;
  int rows = height;
  if (row + rows > screen_height - 1) rows = screen_height - row;
  int offset = row * plane_row_bytes + byte_column;
  for (int p = 2; p >= 1; --p) {
    const uint8_t* source = horizon_source(image, static_cast<uint8_t>(1 << p), mask_b, mask_a);
    if (source) copy_horizon_plane(screen_planes[p], source, offset, width_bytes, rows);
  }
  screen_changed = true;
}

void draw_compass_label(uint16_t azimuth) {
  if (latitude > no_compass_latitude) return;
  // Reduced to a full turn first so that no azimuth can index past the last text.
  uint16_t index = static_cast<uint16_t>((azimuth % full_turn + compass_sector / 2) / compass_sector);
  setcolor(bright_colour(2, 6));
  outtextxy(compass_x, compass_y, compass_texts[index]);
}
