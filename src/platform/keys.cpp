/*
 * Turns a key's press or release into set-1 bytes and passes them one by one to the keyboard
 * handler.
 */
#include "platform/keys.h"

#include "platform/dos.h"

namespace {
constexpr uint8_t grey_prefix = 0xE0;
constexpr uint8_t release_bit = 0x80;
}  // namespace

int set_one_bytes(SetOneKey key, bool release, uint8_t bytes[2]) {
  int count = 0;
  if (key.grey) bytes[count++] = grey_prefix;
  // Releasing grey ArrowUp (0x48) gives 0xE0, 0xC8.
  bytes[count++] = release ? static_cast<uint8_t>(key.make | release_bit) : key.make;
  return count;
}

void deliver_key_byte(uint8_t byte) {
  // The port must hold the byte before the call, which passes no argument.
  keyboard_data_port = byte;
  if (keyboard_vector) keyboard_vector();
}

void send_set_one_key(SetOneKey key, bool release) {
  if (key.make == 0) return;
  uint8_t bytes[2];
  int count = set_one_bytes(key, release, bytes);
  for (int i = 0; i < count; ++i) deliver_key_byte(bytes[i]);
}
