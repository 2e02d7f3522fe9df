// The keyboard handler's decoding of raw bytes into last_scancode.
#include "shell/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/keys.h"

namespace {

// The two lists must be equally long, because the test walks bytes and reads wanted at the same
// index with no bounds check.
struct DecoderCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> wanted;  // last_scancode after each byte
};

// A release is the press code with 0x80 added, so 0x1E is released by 0x9E. The prefix 0xE0 also
// has that bit set, yet must leave last_scancode as it was.
const DecoderCase decoder_cases[] = {
    {"press and release", {0x1E, 0x9E}, {0x1E, 0x00}},
    {"auto-repeat stores the code again", {0x48, 0x48, 0x48, 0xC8}, {0x48, 0x48, 0x48, 0x00}},
    {"second key replaces the first", {0x1E, 0x30}, {0x1E, 0x30}},
    {"release of any key clears", {0x1E, 0x30, 0xB0}, {0x1E, 0x30, 0x00}},
    {"release of the other key clears too", {0x1E, 0x30, 0x9E}, {0x1E, 0x30, 0x00}},
    {"grey arrow reads as keypad arrow", {0xE0, 0x48, 0xE0, 0xC8}, {0x00, 0x48, 0x48, 0x00}},
    {"prefix keeps the previous value", {0x4B, 0xE0}, {0x4B, 0x4B}},
    {"keypad Enter reads as Enter", {0xE0, 0x1C}, {0x00, 0x1C}},
    {"acknowledge byte clears", {0x10, 0xFA}, {0x10, 0x00}},
    {"pause prefix clears", {0x10, 0xE1}, {0x10, 0x00}},
    {"byte 0x00 reads as no key", {0x10, 0x00}, {0x10, 0x00}},
    {"highest make code is stored", {0x7F}, {0x7F}},
    {"lowest break code clears", {0x7F, 0x80}, {0x7F, 0x00}},
};

class DecoderTest : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(DecoderTest, LastScancodeAfterEachByte) {
  const DecoderCase& c = GetParam();
  keyboard_vector = keyboard_isr;
  // Cases that begin with 0xE0 expect 0 after it, so a code left by an earlier case would fail
  // them.
  last_scancode = 0;
  for (size_t i = 0; i < c.bytes.size(); ++i) {
    deliver_key_byte(c.bytes[i]);
    EXPECT_EQ(static_cast<int>(last_scancode), static_cast<int>(c.wanted[i]))
        << c.name << ": after byte " << i << " (0x" << std::hex << int(c.bytes[i]) << ")";
    EXPECT_EQ(raw_scancode, c.bytes[i]) << c.name << ": raw byte " << i;
  }
}

// GoogleTest accepts only letters, digits and underscores here, and names must stay unique after
// the replacement: "auto-repeat stores" becomes "auto_repeat_stores".
INSTANTIATE_TEST_SUITE_P(Bytes, DecoderTest, ::testing::ValuesIn(decoder_cases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST(KeyboardVector, BytesWithoutAHandlerAreDropped) {
  keyboard_vector = nullptr;
  last_scancode = 0;
  // With keyboard_isr installed this byte would be stored as 0x10, so a remaining 0 shows that no
  // handler ran.
  deliver_key_byte(0x10);
  EXPECT_EQ(last_scancode, 0);
}

}  // namespace
