#include "ui/line_editor.h"

const char scan_char_table[43] = "-+  QWERTYUIOP +  ASDFGHJKL:    ZXCVBNM,.-";

void edit_line(int16_t, int16_t, int16_t, int16_t, char*) {}
char scancode_to_char(uint8_t) { return 0; }
