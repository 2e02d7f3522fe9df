/*
 * Draws bevelled boxes and label-value pairs through the graphics library's current state;
 * draw_panel changes the colour, fill and line style, while draw_label_value changes none.
 */
#include "ui/panel.h"

#include <cstring>

#include "platform/graphics.h"

namespace {

constexpr int16_t label_advance = 6;  // pixels per label character, whatever the glyphs' widths

}  // namespace

void draw_panel(int16_t x, int16_t y, int16_t width, int16_t height, int16_t fill, int16_t light, int16_t dark) {
  const int right = x + width;
  const int bottom = y + height;
  setfillstyle(solid_fill, fill);
  setlinestyle(solid_line, 1, 1);
  bar(x, y, right, bottom);
  setcolor(light);
  line(x, y, right, y);
  line(x, y, x, bottom);
  setcolor(dark);
  line(right, bottom, x, bottom);
  line(right, bottom, right, y);
  // The style stays dotted afterwards, so a caller that wants solid lines must set them again.
  setlinestyle(dotted_line, 1, 1);
}

void draw_label_value(int16_t x, int16_t y, const char* label, const char* value) {
  outtextxy(x, y, label);
  outtextxy(x + label_advance * static_cast<int>(std::strlen(label)), y, value);
}
