/*
 * Formats the dates and draws the panels, help, status line and title card directly through the
 * graphics library. The help panel and the title card both start with draw_panel and put their
 * content on top. The title card keeps the file's bytes in title_image and their count in
 * title_image_loaded; that count decides how many bitmap rows are drawn, so a missing or short
 * file gives an empty or partial picture.
 */
#include "ui/panels.h"

#include <cstdio>
#include <cstring>

#include "astro/calendar.h"
#include "display/planes.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "shared/key_byte.h"
#include "shared/sky_state.h"

const char* const month_names[13] = {"Zer", "Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                     "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
const char* const weekday_names[7] = {"Dom", "Lun", "Mar", "Mer", "Gio", "Ven", "Sab"};
uint8_t title_image[title_image_bytes];
int16_t title_image_loaded = 0;

namespace {

constexpr int16_t label_advance = 6;  // pixels per label character, whatever the glyphs' widths
constexpr int status_text_size = 40;
constexpr const char* unknown_name = "???";

// The help panel and its rows.
struct HelpRow {
  int16_t y;
  const char* label;
  const char* value;
};

constexpr int16_t help_x = 230;
constexpr HelpRow help_rows[] = {
    {160, "FRECCE   ", "...   Muove punto di vista"},  {180, "PG.SU    ", "...   Tempo scorre avanti"},
    {200, "PG.GIU'  ", "...   Tempo scorre indietro"}, {220, "SPAZIO   ", "...   Cambia impostazioni"},
    {240, "ENTER    ", "...   Costellazioni  si/no"},  {260, "CANC     ", "...   Luminosita'  si/no"},
    {280, "Q        ", "...   Uscita dal programma"},  {310, "     ", "vorq 1.0 - planetario"},
};

// The help panel's colours move up one slot while the bright mode is on.
int16_t help_colour(int16_t base) { return bright_colour(1, base); }
// The status line moves up two slots while the bright mode is on.
int16_t status_colour() { return bright_colour(2, 6); }

// Whole title rows present in the loaded part of "cpgfx.dat"; the bitmap
// never reaches past what the file supplied.
int16_t title_rows_loaded() {
  // A full read of 2602 bytes leaves 2408 after the 194-byte header, which is 104 whole rows of 23
  // with 16 bytes over; 1000 bytes leave 806, or 35 rows. The division drops an incomplete last
  // row.
  int16_t bitmap_bytes = static_cast<int16_t>(title_image_loaded - title_bitmap_offset);
  if (bitmap_bytes <= 0) return 0;
  int16_t rows = static_cast<int16_t>(bitmap_bytes / title_bitmap_width_bytes);
  return rows < title_bitmap_rows ? rows : static_cast<int16_t>(title_bitmap_rows);
}

// text must hold status_text_size bytes; a longer line is cut at 39 characters. Day 5 of month 3
// prints as "Mar 5", while hour and minute are padded to two digits.
void format_date_line(char* text, const char* prefix, const CalendarRecord& date) {
  std::snprintf(text, status_text_size, "%s  %d %s %d %s %02d:%02d", prefix, date.year, month_name(date.month),
                date.day, weekday_name(date.weekday), date.hour, date.minute);
}

}  // namespace

const char* month_name(int16_t month) { return month >= 0 && month <= 12 ? month_names[month] : unknown_name; }

const char* weekday_name(int16_t weekday) {
  return weekday >= 0 && weekday <= 6 ? weekday_names[weekday] : unknown_name;
}

void draw_panel(int16_t x, int16_t y, int16_t width, int16_t height, int16_t fill, int16_t light, int16_t dark) {
  const int right = x + width;
  const int bottom = y + height;
  setfillstyle(solid_fill, fill);
  setlinestyle(solid_line, 1, 1);
  bar(x, y, right, bottom);
  setcolor(light);
  line(x, y, right, y);
  line(x, y, x, bottom);
  // The dark edges are drawn last and so own the two shared corners, top right and bottom left.
  setcolor(dark);
  line(right, bottom, x, bottom);
  line(right, bottom, right, y);
  setlinestyle(dotted_line, 1, 1);
}

void draw_label_value(int16_t x, int16_t y, const char* label, const char* value) {
  outtextxy(x, y, label);
  outtextxy(x + label_advance * static_cast<int>(std::strlen(label)), y, value);
}

void show_help() {
  last_scancode = 0;
  draw_panel(220, 115, 220, 225, help_colour(3), help_colour(4), help_colour(2));
  setcolor(help_colour(8));
  outtextxy(240, 130, "      *   A I U T O   *");
  for (const HelpRow& row : help_rows) draw_label_value(help_x, row.y, row.label, row.value);
  wait_for_key();
  last_scancode = 0;
}

void draw_status_line() {
  char universal[status_text_size];
  char local[status_text_size];
  format_date_line(universal, "T.U.", UtDate);
  format_date_line(local, "T.L.", LocalDate);
  setcolor(status_colour());
  outtextxy(5, 5, local);
  outtextxy(480, 5, universal);
}

void show_title_card() {
  std::FILE* file = open_regular_file("cpgfx.dat");
  // Cleared before the read so that no rows from an earlier load are drawn when the file can't be
  // opened; the panel still appears.
  title_image_loaded = 0;
  if (file) title_image_loaded = static_cast<int16_t>(std::fread(title_image, 1, title_image_bytes, file));
  // The panel has to be painted before the bitmap, because its fill would cover it.
  draw_panel(220, 156, 190, 114, 4, 5, 3);
  const int16_t rows = title_rows_loaded();
  if (rows > 0) blit_planes(title_image + title_bitmap_offset, 28, 160, title_bitmap_width_bytes, rows, 9);
  if (file) std::fclose(file);
}
