#include "display/objects.h"

LineStateRecord LineState;

void reset_line_state() {
  LineState.in_line_section = 1;
  LineState.prev_code = 254;
}
void draw_object(int16_t, int16_t, uint8_t) {}
void draw_object_bright(int16_t, int16_t, uint8_t) {}
