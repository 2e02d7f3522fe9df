// Pieces of the key scripts the tests write for the headless twin and for
// play_keys: repeated lines, taps and the start-up most sessions begin with.
#pragma once
#include <string>

// Start-up until the key loop: the title card's fade-in takes 700 ms before
// it waits for its key, Space dismisses it, and after the key come the
// one-second pause and the 1.1-second fade-out.
inline const std::string title_card_dismissed = "wait 1000\ntap Space\nwait 2500\n";

// The same on the evening of 5 January 1997.
inline const std::string past_title_card = "date 1997 1 5\n" + title_card_dismissed;

// The line n times, each ended by a newline.
inline std::string repeat(const std::string& line, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += line + "\n";
  return keys;
}

// n taps of the key.
inline std::string taps(const std::string& key, int n) { return repeat("tap " + key, n); }

// Enter on the chosen row of the settings dialog, the line emptied (29
// Backspaces empty any line the editor holds), text typed and accepted.
inline std::string edit_row(const std::string& text) {
  return "tap Enter\n" + taps("Backspace", 29) + "type " + text + "\ntap Enter\n";
}

// Enough Backspaces to empty the settings dialog's edited row, which holds 20
// characters at most.
inline std::string erase_line() { return taps("Backspace", 20); }
