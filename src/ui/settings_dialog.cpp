#include "ui/settings_dialog.h"

#include "shell/keyboard.h"

char edit_text[edit_text_size];

void settings_dialog() { last_scancode = 0; }
void draw_settings_panel() {}
void split_angle(int16_t, int16_t*, int16_t*) {}
