// Loading "stell.dat" into the catalogue, whole and cut short.
#include "sky/catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/shell.h"
#include "support/generated_tables.h"
#include "support/headless_run.h"

namespace {

// Builds a star-table file in memory, writes it to a scratch folder and runs load_catalogue there,
// then checks the return value and the global Catalogue. The file holds 8173 two-byte
// declinations, then as many two-byte right ascensions, then one-byte codes. Expected values come
// from the same pattern functions that filled the file, so a shifted or swapped section shows up.
// Catalogue is shared by the tests and keeps its contents between loads.
constexpr int entries = 8173;
// Two word sections of 2 * 8173 = 16346 bytes come first, so the codes start at 32692 and end at
// 40865.
constexpr size_t codes_offset = 32692;
constexpr size_t file_size = 40865;

int16_t pattern_declination(int i) { return static_cast<int16_t>((i * 7) % 18001 - 9000); }
uint16_t pattern_right_ascension(int i) { return static_cast<uint16_t>((i * 37) % 36000); }
// The cast wraps modulo 256: entry 51 gives 258, stored as 2.
uint8_t pattern_code(int i) { return static_cast<uint8_t>(i * 5 + 3); }

// Low byte first: 9000 is 0x2328, stored as 28 23.
void put_word(std::string& bytes, size_t offset, uint16_t w) {
  bytes[offset] = static_cast<char>(w & 0xFF);
  bytes[offset + 1] = static_cast<char>(w >> 8);
}

// A catalogue file whose every entry differs from its neighbours.
std::string pattern_file() {
  std::string bytes(file_size, '\0');
  for (int i = 0; i < entries; ++i) {
    put_word(bytes, 2 * i, static_cast<uint16_t>(pattern_declination(i)));
    put_word(bytes, 2 * entries + 2 * i, pattern_right_ascension(i));
    bytes[codes_offset + i] = static_cast<char>(pattern_code(i));
  }
  return bytes;
}

// Loads bytes as stell.dat; returns what load_catalogue says of the file.
int load_from(const std::string& bytes) {
  ScratchDir dir;
  dir.write("stell.dat", bytes);
  return load_in_folder(dir.path(), load_catalogue);
}

// Start-up refuses a file that is not whole; bytes after the table do no harm.
TEST(LoadCatalogue, WholeOnlyWhenEveryByteIsThere) {
  const struct {
    const char* name;
    size_t size;
    int wanted;
  } cases[] = {{"exact", file_size, 1},
               {"longer", file_size + 1, 1},
               {"one byte short", file_size - 1, 0},
               {"without codes", codes_offset, 0},
               {"empty", 0, 0}};
  // The extra byte makes the "longer" case real, since substr stops at the end of the string.
  const std::string whole = pattern_file() + "x";
  for (const auto& c : cases) EXPECT_EQ(load_from(whole.substr(0, c.size)), c.wanted) << c.name;
}

TEST(LoadCatalogue, ReadsTheThreeSectionsInEntryOrder) {
  std::string bytes = pattern_file();
  // Extremes by hand: 0x2328 is 9000, 0xDCD8 is -9000 as a signed word, and 0x8C9F is 35999, which
  // would be negative if read as signed.
  bytes[0] = '\x28';
  bytes[1] = '\x23';
  bytes[2] = '\xD8';
  bytes[3] = '\xDC';
  bytes[16346] = '\x9F';
  bytes[16347] = '\x8C';
  bytes[40864] = '\x7E';
  load_from(bytes + "trailing bytes are never read");
  EXPECT_EQ(catalogue_count, 8173);
  EXPECT_EQ(Catalogue.declination[0], 9000) << "north celestial pole";
  EXPECT_EQ(Catalogue.declination[1], -9000) << "south celestial pole";
  EXPECT_EQ(Catalogue.right_ascension[0], 35999) << "read as unsigned";
  EXPECT_EQ(Catalogue.object_code[8172], 0x7E) << "last byte of the file";
  // Entries 0 and 1 were overwritten above; the loops below likewise skip the patched right
  // ascension and code.
  for (int i = 2; i < entries; ++i) {
    ASSERT_EQ(Catalogue.declination[i], pattern_declination(i)) << "entry " << i;
  }
  for (int i = 1; i < entries; ++i) {
    ASSERT_EQ(Catalogue.right_ascension[i], pattern_right_ascension(i)) << "entry " << i;
  }
  for (int i = 0; i < entries - 1; ++i) ASSERT_EQ(Catalogue.object_code[i], pattern_code(i)) << "entry " << i;
}

TEST(LoadCatalogue, WithoutTheFileEveryEntryReadsMinusOne) {
  // Fills the table first, so the -1 values below must come from the failed load.
  load_from(pattern_file());
  ScratchDir empty;
  EXPECT_EQ(load_in_folder(empty.path(), load_catalogue), 0);
  EXPECT_EQ(catalogue_count, 8173);
  for (int i = 0; i < entries; ++i) {
    ASSERT_EQ(Catalogue.declination[i], -1) << "entry " << i;
    ASSERT_EQ(Catalogue.right_ascension[i], 0xFFFF) << "entry " << i;
    ASSERT_EQ(Catalogue.object_code[i], 255) << "entry " << i;
  }
}

TEST(LoadCatalogue, FileWithoutCodesGivesCode255Everywhere) {
  load_from(pattern_file().substr(0, codes_offset));
  EXPECT_EQ(catalogue_count, 8173);
  EXPECT_EQ(Catalogue.declination[8172], pattern_declination(8172));
  EXPECT_EQ(Catalogue.right_ascension[8172], pattern_right_ascension(8172));
  for (int i = 0; i < entries; ++i) ASSERT_EQ(Catalogue.object_code[i], 255) << "entry " << i;
}

TEST(LoadCatalogue, FileEndingInsideTheRightAscensionsReadsMinusOnePastItsEnd) {
  // Cut after the low byte of right ascension 100.
  load_from(pattern_file().substr(0, 2 * entries + 2 * 100 + 1));
  EXPECT_EQ(Catalogue.right_ascension[99], pattern_right_ascension(99));
  // Only the low byte was in the file and the high byte stays 0xFF: 3700 is 0x0E74, so the entry
  // reads 0xFF74.
  EXPECT_EQ(Catalogue.right_ascension[100], 0xFF00 | (pattern_right_ascension(100) & 0xFF));
  for (int i = 101; i < entries; ++i) ASSERT_EQ(Catalogue.right_ascension[i], 0xFFFF) << "entry " << i;
  EXPECT_EQ(Catalogue.object_code[0], 255);
}

}  // namespace
