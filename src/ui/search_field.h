// The search field ("CERCA"): one row in the style of the settings dialog's,
// edited with its line editor, where a name of the sky is typed.
#pragma once
#include <cstdint>

#include "display/object_lookup.h"
#include "ui/line_editor.h"

constexpr int16_t search_text_bytes = edit_copy_size;
constexpr int16_t search_longest_name = 24;  // characters typed at most

// Draws the field's panel over the sky with text in its row and message
// (may be "") on the line below.
void draw_search_field(const char* text, const char* message);
// Edits the name in the field: 1 after Enter with text holding it, 0 after Esc.
int edit_search_text(char text[search_text_bytes]);
// The line said of a name not known, with up to three near names, cut to fit the panel.
void not_found_message(const char* text, const char near[][object_name_bytes], int near_count, char* message,
                       int message_bytes);
