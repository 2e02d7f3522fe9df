#include "ui/title_card.h"

#include <cstdio>

#include "data_files.h"
#include "display/planes.h"
#include "platform/files.h"
#include "ui/panel.h"

uint8_t title_image[title_image_bytes];
int16_t title_image_loaded = 0;

namespace {

// Whole title rows present in the loaded part of "cpgfx.dat"; the bitmap
// never reaches past what the file supplied.
int16_t title_rows_loaded() {
  int16_t bitmap_bytes = static_cast<int16_t>(title_image_loaded - title_bitmap_offset);
  if (bitmap_bytes <= 0) return 0;
  int16_t rows = static_cast<int16_t>(bitmap_bytes / title_bitmap_width_bytes);
  return rows < title_bitmap_rows ? rows : static_cast<int16_t>(title_bitmap_rows);
}

}  // namespace

void show_title_card() {
  std::FILE* file = open_regular_file(title_card_file_name);
  title_image_loaded = 0;
  if (file) title_image_loaded = static_cast<int16_t>(std::fread(title_image, 1, title_image_bytes, file));
  draw_panel(220, 156, 190, 114, 4, 5, 3);
  const int16_t rows = title_rows_loaded();
  if (rows > 0) blit_planes(title_image + title_bitmap_offset, 28, 160, title_bitmap_width_bytes, rows, 9);
  if (file) std::fclose(file);
}
