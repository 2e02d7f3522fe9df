// The status line: the local and universal time at the top of the screen.
#pragma once

// Draws the local and universal time at the top of the screen.
void draw_status_line();
