/*
 * Draws a fixed table of key names and Italian explanations, then blocks until a key arrives. The
 * colours follow bright_mode as it stands at the moment of drawing.
 */
#include "ui/help_panel.h"

#include "platform/graphics.h"
#include "state/key_byte.h"
#include "state/sky_state.h"
#include "ui/panel.h"

namespace {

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

}  // namespace

void show_help() {
  // Drops the key that opened the panel; a code left here would end wait_for_key at once.
  last_scancode = 0;
  draw_panel(220, 115, 220, 225, help_colour(3), help_colour(4), help_colour(2));
  setcolor(help_colour(8));
  outtextxy(240, 130, "      *   A I U T O   *");
  for (const HelpRow& row : help_rows) draw_label_value(help_x, row.y, row.label, row.value);
  wait_for_key();
  // The closing key is used up here, so the caller's loop does not act on it.
  last_scancode = 0;
}
