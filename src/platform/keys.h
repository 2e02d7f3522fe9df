// The keys of the host as the keyboard would send them: what every backend
// uses to turn its own key events into the set-1 bytes the handler reads.
#pragma once
#include <cstdint>

// One key as the keyboard sends it.
struct SetOneKey {
  uint8_t make;  // scan code set 1 make code, 0x01..0x7F; 0: the host key has none
  bool grey;     // sent after the 0xE0 prefix
};

// A changed screen is shown at most once per refresh, as a 60 Hz display would.
constexpr unsigned refresh_ms = 16;

// The bytes of a press or a release of key, in order: the prefix of a grey
// key, then the make code (or, for a release, the make code with the top bit
// set). Returns how many, 1 or 2.
int set_one_bytes(SetOneKey key, bool release, uint8_t bytes[2]);
// Hands one key byte to the installed keyboard handler.
void deliver_key_byte(uint8_t byte);
// Hands the bytes of a press or a release of key to the handler, one by one;
// a host key without a make code sends nothing.
void send_set_one_key(SetOneKey key, bool release);
