// The fixed-point sine and arcsine tables, their generator, loader and lookups.
#include "sky/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/generated_tables.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;

// Table angles are hundredths of a degree, so they are divided by 100 and then by this to get
// radians.
constexpr double degrees_per_radian = 180.0 / M_PI;

// Several tests overwrite the global tables or load damaged ones. Reloading on both sides keeps
// them from affecting each other.
class TrigTest : public ::testing::Test {
 protected:
  void SetUp() override { load_generated_tables(); }
  void TearDown() override { load_generated_tables(); }
};

// ---- the generated files ----

std::string generator_path() { return (fs::path(VORQ_DATA_DIR).parent_path() / "tools" / "make_trig_tables").string(); }

// Words are stored low byte first: 0x02 0x7F is 0x7F02 = 32514. The unsigned casts stop a byte of
// 0x80 or more from spreading its sign into the other half. Byte 2 * k + 1 must exist.
int word_at(const std::string& bytes, int k) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * k]) | (static_cast<uint8_t>(bytes[2 * k + 1]) << 8));
}

TEST(TrigTables, FilesFollowTheGeneratingRule) {
  ScratchDir dir;
  dir.add_data_files({"stav.dat", "astav.dat"});
  std::string sine = dir.read("stav.dat");
  std::string arcsine = dir.read("astav.dat");
  // The sizes are 9010 and 16400 words of two bytes. The sine rule is checked for the entries 0 to
  // 9000, which span the right angle.
  ASSERT_EQ(sine.size(), 18020u);
  ASSERT_EQ(arcsine.size(), 32800u);
  for (int k = 0; k <= 9000; ++k) {
    double exact = 32514.0 * std::sin(k / 100.0 / degrees_per_radian);
    ASSERT_LE(std::fabs(word_at(sine, k) - exact), 0.5) << "sine entry " << k;
  }
  for (int k = 0; k < 16400; ++k) {
    // Entry k stands for the sine 2k / 32514, which is why the lookups halve their argument. From
    // k = 16258 the ratio exceeds 1 and the arcsine would not be a number, so it is capped.
    double exact = 100.0 * std::asin(std::fmin(2.0 * k / 32514.0, 1.0)) * degrees_per_radian;
    ASSERT_LE(std::fabs(word_at(arcsine, k) - exact), 0.5) << "arcsine entry " << k;
  }
  EXPECT_EQ(word_at(sine, 0), 0);
  EXPECT_EQ(word_at(sine, 9000), 32514);
  EXPECT_EQ(word_at(arcsine, 16256), 8936);
  for (int k = 16257; k < 16400; ++k) ASSERT_EQ(word_at(arcsine, k), 9000) << "saturated entry " << k;
  // The arcsine table has no entry 8700 or 8701: the zenith cut is reached from 8695 to 8702.
  EXPECT_EQ(word_at(arcsine, 16234), 8695);
  EXPECT_EQ(word_at(arcsine, 16235), 8702);
}

TEST(TrigTables, GeneratorWritesTheSameBytesOnEveryRun) {
  // Two fresh folders show that the output does not vary between runs, and the comparison with the
  // built files shows that they come from this same generator.
  ScratchDir first, second;
  ASSERT_EQ(std::system((generator_path() + " '" + first.path() + "'").c_str()), 0);
  ASSERT_EQ(std::system((generator_path() + " '" + second.path() + "'").c_str()), 0);
  ScratchDir built;
  built.add_data_files({"stav.dat", "astav.dat"});
  for (const char* name : {"stav.dat", "astav.dat"}) {
    EXPECT_EQ(first.read(name), second.read(name)) << name;
    EXPECT_EQ(first.read(name), built.read(name)) << name;
  }
}

// ---- lookups ----

struct LookupCase {
  const char* name;
  int16_t (*lookup)(int16_t);
  int16_t argument;
  int wanted;
};

TEST_F(TrigTest, LookupsAtTheirBoundaries) {
  // The table is filled inside the test, after SetUp, because some wanted values are read from the
  // loaded tables. The extreme arguments 32767 and -32768 both lead iasin to entry 16384, still
  // inside the 16400 entries.
  const LookupCase cases[] = {
      {"isin 0", isin, 0, 0},
      {"isin right angle", isin, 9000, 32514},
      {"isin minus right angle", isin, -9000, -32514},
      {"isin half turn", isin, 18000, 0},
      {"isin just past the right angle", isin, 9001, sine_table[8999]},
      {"isin negative", isin, -4500, -sine_table[4500]},
      {"icos 0", icos, 0, 32514},
      {"icos right angle", icos, 9000, 0},
      {"icos minus right angle", icos, -9000, 0},
      {"icos half turn", icos, 18000, -32514},
      {"icos minus half turn", icos, -18000, -32514},
      {"icos obtuse", icos, 12000, -sine_table[3000]},
      {"iasin 0", iasin, 0, 0},
      {"iasin unit", iasin, 32514, 9000},
      {"iasin minus unit", iasin, -32514, -9000},
      {"iasin largest", iasin, 32767, 9000},
      {"iasin smallest", iasin, -32768, -9000},
      {"iasin horizon cut", iasin, 2100, 370},
      {"iasin 1 reads entry 1", iasin, 1, arcsine_table[1]},
      {"iacos 0", iacos, 0, 9000},
      {"iacos unit", iacos, 32514, 0},
      {"iacos minus unit", iacos, -32514, 18000},
      {"iacos 1 reads entry 0", iacos, 1, 9000},
      {"iacos -1 reads entry 0", iacos, -1, 9000},
  };
  for (const LookupCase& c : cases) EXPECT_EQ(c.lookup(c.argument), c.wanted) << c.name;
}

// Every 16-bit angle, also those outside -18000..18000 that no caller passes,
// gives the sine and cosine of that angle.
TEST_F(TrigTest, SineAndCosineOfEverySixteenBitAngle) {
  // The counter is an int because a 16-bit one could never pass 32767 and end the loop.
  for (int a = -32768; a <= 32767; ++a) {
    double radians = a / 100.0 / degrees_per_radian;
    int16_t angle = static_cast<int16_t>(a);
    // Rounding in the table accounts for 0.5, and the rest leaves room for the floating-point
    // comparison.
    ASSERT_LE(std::fabs(isin(angle) - 32514.0 * std::sin(radians)), 0.51) << "isin " << a;
    ASSERT_LE(std::fabs(icos(angle) - 32514.0 * std::cos(radians)), 0.51) << "icos " << a;
  }
}

// With entry k holding k, each lookup shows which entry it read and how it signed it.
TEST_F(TrigTest, InverseLookupsHalveTheirArgumentDifferently) {
  for (int k = 0; k < arcsine_entries; ++k) arcsine_table[k] = static_cast<int16_t>(k);
  for (int x = -32768; x <= 32767; ++x) {
    // Taken as an int, the magnitude of -32768 is 32768 and does not overflow.
    int m = std::abs(x);
    int up = (m + 1) / 2;
    int down = m / 2;
    int16_t arg = static_cast<int16_t>(x);
    ASSERT_EQ(iasin(arg), x < 0 ? -up : up) << "iasin " << x;
    ASSERT_EQ(iacos(arg), x < 0 ? 9000 + down : 9000 - down) << "iacos " << x;
  }
  EXPECT_EQ(iasin(7), 4);
  EXPECT_EQ(iacos(7), 9000 - 3);
}

// ---- fx_product ----

TEST(FxProduct, Examples) {
  struct Case {
    const char* name;
    int32_t p;
    int wanted;
  } const cases[] = {
      {"unit times unit", 32514 * 32514, 32513},
      {"minus unit times unit", -32514 * 32514, -32516},
      {"unit times half", 32514 * 16257, 16256},
      {"zero", 0, 0},
      {"largest that rounds to zero", 32767, 0},
      {"first one", 32768, 1},
      {"minus one", -1, -3},
      {"minus 32768", -32768, -3},
      {"high byte still zero", 255 * 32768, 255},
      {"high byte one", 256 * 32768, 258},
      {"minus 256", -256 * 32768, -258},
      {"minus 257", -257 * 32768, -261},
  };
  for (const Case& c : cases) EXPECT_EQ(fx_product(c.p), c.wanted) << c.name << ", p = " << c.p;
}

// Over products of two table values the result lies from 3.01 below to 0.01 above p / 32514.
TEST(FxProduct, StaysWithinItsRoundingOfTheTrueQuotient) {
  for (int a = -32514; a <= 32514; a += 97) {
    for (int b = -32514; b <= 32514; b += 89) {
      // The largest magnitude, 32514 * 32514 = 1057160196, fits in 32 bits.
      int32_t p = a * b;
      double exact = p / 32514.0;
      double got = fx_product(p);
      ASSERT_GE(got, exact - 3.01) << a << " x " << b;
      ASSERT_LE(got, exact + 0.01) << a << " x " << b;
    }
  }
}

// ---- damaged files ----

TEST_F(TrigTest, ShortSineFileReadsAsMinusOnePastItsEnd) {
  ScratchDir dir;
  dir.add_data_files({"stav.dat", "astav.dat"});
  std::string sine = dir.read("stav.dat");
  // 18000 bytes hold the entries 0 to 8999, so the first one lost is 9000, the sine of the right
  // angle. Both isin(9000) and icos(0) read it.
  dir.write("stav.dat", sine.substr(0, 18000));
  EXPECT_EQ(load_tables_from(dir.path()), 0) << "a damaged table counts as not whole";
  EXPECT_EQ(sine_table[8999], word_at(sine, 8999));
  for (int k = 9000; k < sine_entries; ++k) EXPECT_EQ(sine_table[k], -1) << "entry " << k;
  EXPECT_EQ(isin(9000), -1);
  EXPECT_EQ(icos(0), -1);
  // The arcsine table is still loaded although the sine file before it was short.
  EXPECT_EQ(arcsine_table[16257], 9000);
}

TEST_F(TrigTest, FileEndingInsideAWordKeepsItsLowByte) {
  ScratchDir dir;
  dir.add_data_files({"stav.dat", "astav.dat"});
  dir.write("stav.dat", dir.read("stav.dat").substr(0, 18001));
  EXPECT_EQ(load_tables_from(dir.path()), 0) << "a damaged table counts as not whole";
  // The one byte left of this word is 0x02, and the high byte keeps the 0xFF of the -1 fill,
  // giving 0xFF02.
  EXPECT_EQ(static_cast<uint16_t>(sine_table[9000]), 0xFF00 | (32514 & 0xFF));
}

TEST_F(TrigTest, MissingArcsineFileGivesMinusOneEverywhere) {
  ScratchDir dir;
  dir.add_data_files({"stav.dat"});
  EXPECT_EQ(load_tables_from(dir.path()), 0) << "a damaged table counts as not whole";
  for (int k = 0; k < arcsine_entries; ++k) ASSERT_EQ(arcsine_table[k], -1) << "entry " << k;
  for (int x = -32768; x <= 32767; x += 13) {
    // Negative arguments negate the entry they read, so -1 comes back as 1.
    ASSERT_EQ(iasin(static_cast<int16_t>(x)), x >= 0 ? -1 : 1) << "iasin " << x;
  }
  // Steps of 13 from -32768 skip both 0 and -1, so the change of sign is checked separately.
  EXPECT_EQ(iasin(0), -1);
  EXPECT_EQ(iasin(-1), 1);
  EXPECT_EQ(isin(9000), 32514);
}

}  // namespace
