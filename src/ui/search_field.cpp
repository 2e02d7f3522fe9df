#include "ui/search_field.h"

#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "state/sky_state.h"
#include "ui/panel.h"

namespace {

constexpr int16_t field_panel_x = 185;
constexpr int16_t field_panel_y = 190;
constexpr int16_t field_panel_width = 300;
constexpr int16_t field_panel_height = 80;
constexpr int16_t label_x = 205;
constexpr int16_t title_y = 200;
constexpr int16_t row_y = 226;
constexpr int16_t message_y = 250;
constexpr int16_t edit_x = 259;
constexpr int16_t edit_width = 206;
constexpr int16_t widest_message = field_panel_width - 2 * (label_x - field_panel_x);

int16_t field_colour(int16_t base) { return bright_colour(1, base); }

}  // namespace

void draw_search_field(const char* text, const char* message) {
  draw_panel(field_panel_x, field_panel_y, field_panel_width, field_panel_height, field_colour(3), field_colour(4),
             field_colour(2));
  setcolor(field_colour(8));
  outtextxy(label_x, title_y, "       *   C E R C A   *");
  draw_label_value(label_x, row_y, "NOME    ", "");
  setfillstyle(solid_fill, field_colour(2));
  bar(edit_x - 4, row_y - 1, edit_x + edit_width, row_y + 12);
  outtextxy(edit_x, row_y, text);
  outtextxy(label_x, message_y, message);
}

int edit_search_text(char text[search_text_bytes]) {
  edit_line(edit_x, row_y, edit_width, search_longest_name, text);
  return edit_abandoned ? 0 : 1;
}

void not_found_message(const char* text, const char near[][object_name_bytes], int near_count, char* message,
                       int message_bytes) {
  // Near names are dropped from the last until the line fits.
  for (int shown = near_count; shown >= 0; --shown) {
    int n = std::snprintf(message, static_cast<size_t>(message_bytes), "Non trovato: %s", text);
    for (int k = 0; k < shown && n < message_bytes; ++k)
      n += std::snprintf(message + n, static_cast<size_t>(message_bytes - n), "%s%s%s", k == 0 ? " (" : ", ", near[k],
                         k == shown - 1 ? ")" : "");
    if (textwidth(message) <= widest_message) return;
  }
}
