#include "ui/panels.h"

#include "shell/keyboard.h"

const char* const month_names[13] = {"Zer", "Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                     "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
const char* const weekday_names[7] = {"Dom", "Lun", "Mar", "Mer", "Gio", "Ven", "Sab"};
uint8_t title_image[title_image_bytes];

void draw_panel(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void draw_label_value(int16_t, int16_t, const char*, const char*) {}

void show_help() {
  last_scancode = 0;
  wait_for_key();
  last_scancode = 0;
}

void draw_status_line() {}
void show_title_card() {}
