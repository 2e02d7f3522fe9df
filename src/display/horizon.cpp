#include "display/horizon.h"

#include <cstdio>

#include "shell/shell.h"

uint8_t HorizonImage[3 * horizon_plane_bytes];
uint8_t LabelGlyphs[label_glyph_bytes];
int16_t horizon_row = 478;
const char* const compass_texts[17] = {
    "    NORD",     " NORD - NE",   "NORD - EST",   "  EST - NE",   "     EST",     "  EST - SE",
    " SUD - EST",   "  SUD - SE",   "     SUD",     "  SUD - SO",   " SUD - OVEST", "  OVEST - SO",
    "     OVEST",   "  OVEST - NO", "NORD - OVEST", " NORD - NO",   "    NORD"};

void load_horizon_and_labels() {
  std::fclose(ori_file);
  std::fclose(nom_file);
}
void draw_horizon(int16_t, int16_t) {}
void blit_horizon_planes(const uint8_t*, int16_t, int16_t, int16_t, int16_t, uint8_t, uint8_t) {}
void draw_compass_label(uint16_t) {}
