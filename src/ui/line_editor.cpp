#include "ui/line_editor.h"

#include <cstring>

#include "platform/graphics.h"
#include "platform/key_positions.h"
#include "state/key_byte.h"
#include "state/sky_state.h"

bool edit_abandoned = false;

namespace {

constexpr int16_t copy_limit = edit_copy_size - 1;

// Copies at most copy_limit characters of text into copy; returns the length copied.
int16_t take_copy(char* copy, const char* text) {
  int16_t length = 0;
  while (length < copy_limit && text[length] != '\0') {
    copy[length] = text[length];
    ++length;
  }
  copy[length] = '\0';
  return length;
}

// The field: a bar a little wider than the text's box, and the text on it, in
// the colours that were set when the edit began.
void draw_field(int16_t x, int16_t y, int16_t width, const char* copy) {
  bar(x - 4, y - 1, x + width, y + 12);
  outtextxy(x, y, copy);
}

}  // namespace

void edit_line(int16_t x, int16_t y, int16_t width, int16_t max_len, char* text) {
  char copy[edit_copy_size];
  const int16_t limit = max_len < copy_limit ? max_len : copy_limit;
  bool done = false;
  bool abandoned = false;
  last_scancode = 0;
  int16_t length = take_copy(copy, text);
  setfillstyle(solid_fill, bright_colour(1, 2));
  setcolor(bright_colour(1, 8));
  draw_field(x, y, width, copy);
  while (!done) {
    // One read per pass: the key and its character come from the same value.
    const uint8_t key = poll_scancode();
    const char ch = scancode_to_char(key);
    if (ch != 0 && length < limit) {
      copy[length] = ch;
      ++length;
      copy[length] = '\0';
      last_scancode = 0;
    }
    if (key == key_backspace && length > 0) {
      --length;
      copy[length] = '\0';
    }
    if (key == key_enter) done = true;
    if (key == key_esc) {
      done = true;
      abandoned = true;
      length = take_copy(copy, text);
    }
    if (key != 0) {
      draw_field(x, y, width, copy);
      last_scancode = 0;
    }
  }
  // After Esc the caller's text is still whole, however long it was.
  if (!abandoned) std::memcpy(text, copy, static_cast<size_t>(length) + 1);
  edit_abandoned = abandoned;
}

char scancode_to_char(uint8_t scan) { return character_of_make_code(scan); }
