// Helpers for the user-interface tests: whole-screen comparisons against
// reference drawings, and key scripts for modal loops.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "shell/keyboard.h"
#include "shell/shell.h"

using Frame = std::vector<uint8_t>;  // one palette slot per pixel, row after row

inline Frame capture_frame() {
  Frame f(screen_width * screen_height);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) f[y * screen_width + x] = screen_pixel(x, y);
  }
  return f;
}

// "" when the frames match inside the box (both corners included), else how
// many pixels differ and the first few of them.
inline std::string frame_difference(const Frame& got, const Frame& want, int left = 0, int top = 0,
                                    int right = screen_width - 1, int bottom = screen_height - 1) {
  std::ostringstream out;
  int differing = 0;
  for (int i = 0; i < screen_width * screen_height; ++i) {
    const int x = i % screen_width, y = i / screen_width;
    if (x < left || x > right || y < top || y > bottom || got[i] == want[i]) continue;
    if (++differing <= 5) {
      out << " (" << i % screen_width << "," << i / screen_width << ") got " << int(got[i]) << " want " << int(want[i])
          << ";";
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ:" + out.str();
}

// Makes script drive the keyboard from the present virtual moment on, with
// the program's keyboard handler installed. Scripts must end with keys that
// close whatever they drive: when a script runs out the process ends.
inline bool play_keys(const std::string& script) {
  keyboard_vector = keyboard_isr;
  last_scancode = 0;
  std::string error;
  const std::string text = "wait " + std::to_string(virtual_now() + 1) + "\n" + script;
  if (!load_script(text, &error)) {
    ADD_FAILURE() << "bad script: " << error;
    return false;
  }
  return true;
}

// Whether the line style now in force is dotted: a short line drawn in a
// clear corner shows the pattern, and is wiped again.
inline bool line_style_is_dotted() {
  const int y = screen_height - 1;
  const int saved_colour = getcolor();
  Frame before = capture_frame();
  setcolor(15);
  line(0, y, 3, y);
  bool dotted =
      screen_pixel(0, y) == 15 && screen_pixel(1, y) == 15 && screen_pixel(2, y) != 15 && screen_pixel(3, y) != 15;
  for (int x = 0; x < 4; ++x) screen_set_pixel(x, y, before[y * screen_width + x]);
  setcolor(saved_colour);
  return dotted;
}
