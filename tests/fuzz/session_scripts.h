// Script pieces for whole sessions of the headless twin.
#pragma once
#include <string>

// Dismisses the title card once the constellations have faded in, and waits
// until the key loop runs.
inline std::string dismiss_title_card() { return "wait 1500\ntap Enter\nwait 2500\n"; }

// Leaves whatever the program is doing and quits. Each key is held long
// enough to outlast a fade or the pause after the title card. Esc leaves the
// line editor, then the settings dialog, and opens or closes the help panel;
// keypad minus (0x4A) closes the help panel and does nothing anywhere else.
// Esc, 0x4A, Esc, 0x4A brings every state to the key loop, where Q quits.
inline std::string leave_and_quit() {
  std::string s = "up Esc\nwait 200\n";
  for (const char* key : {"Esc", "0x4A", "Esc", "0x4A", "Q"}) {
    s += std::string("down ") + key + "\nwait 2500\nup " + key + "\nwait 300\n";
  }
  return s;
}
