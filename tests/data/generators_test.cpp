// The data generators, run again: every run writes the same bytes as the
// build did, and a fault in their input stops them with a message.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "support/command_output.h"
#include "support/generated_files.h"
#include "support/headless_run.h"
#include "support/small_disk.h"

namespace {

struct GeneratorCase {
  const char* file;       // what it writes, as the build's data folder holds it
  const char* generator;  // the program in the build's tools folder
  const char* inputs;     // its arguments before the output file
};

void PrintTo(const GeneratorCase& c, std::ostream* out) { *out << c.generator; }

std::string inputs_of(const GeneratorCase& c) {
  std::string in = c.inputs;
  if (in == "source") return source_data_dir();
  if (in == "cities") return VORQ_CITY_INPUTS;
  if (in == "names")
    return source_data_dir() + " " + VORQ_SOURCE_DIR + "/tools/star-names/names.txt " + VORQ_SOURCE_DIR +
           "/tools/object-names " + VORQ_DATA_DIR + "/stell.dat";
  return "";
}

class Generators : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(Generators, TwoRunsWriteTheBytesOfTheBuild) {
  const GeneratorCase& c = GetParam();
  ScratchDir dir;
  for (const char* name : {"first", "second"}) {
    std::string command = generator_path(c.generator) + " " + inputs_of(c) + " " + dir.file(name);
    ASSERT_TRUE(run_generator(command)) << command;
  }
  std::string built = data_file(c.file);
  ASSERT_FALSE(built.empty()) << c.file;
  EXPECT_TRUE(dir.read("first") == built) << c.file << ": a run differs from the build's";
  EXPECT_TRUE(dir.read("second") == built) << c.file << ": a second run differs";
}

INSTANTIATE_TEST_SUITE_P(DataFiles, Generators,
                         ::testing::Values(GeneratorCase{"stell.dat", "make_catalogue", "source"},
                                           GeneratorCase{"nom.dat", "make_labels", "source"},
                                           GeneratorCase{"ori.dat", "make_panorama", ""},
                                           GeneratorCase{"cpgfx.dat", "make_title_card", ""},
                                           GeneratorCase{"nomi.dat", "make_star_names", "names"}),
                         [](const auto& info) { return std::string(info.param.generator); });

// The real constellations file with one change, for the label generator.
std::string constellations_with(const std::string& from, const std::string& to) {
  std::string text = read_bytes(source_data_dir() + "/constellations.txt");
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Faults in the input make the generators fail instead of writing a file.
TEST(GeneratorInput, FaultsStopTheGenerators) {
  struct Fault {
    const char* what;
    const char* generator;
    std::string constellations;  // the folder's constellations.txt, none when empty
  };
  const Fault faults[] = {
      {"no extract at all", "make_catalogue", ""},
      {"a name too wide for a label", "make_labels",
       constellations_with("\tAndromeda\tAndromeda\t", "\tAndromeda\tAndromeda Incatenata\t")},
      {"a name without glyphs", "make_labels",
       constellations_with("\tAndromeda\tAndromeda\t", "\tAndromeda\tAndr_meda\t")},
      {"a constellation missing", "make_labels", constellations_with("Vul\tVulpecula\tVolpetta\t-64.5\t21\n", "")},
  };
  for (const Fault& f : faults) {
    ScratchDir dir;
    if (!f.constellations.empty()) dir.write("constellations.txt", f.constellations);
    EXPECT_FALSE(run_generator(generator_path(f.generator) + " " + dir.path() + " " + dir.file("out.dat"))) << f.what;
    EXPECT_FALSE(dir.exists("out.dat")) << f.what;
  }
}

// A disk with no room left: every generator fails with status 1 and a line naming its file.
TEST(GeneratorOutput, AFullDiskFailsEveryGenerator) {
  SmallDisk disk("64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
  {
    std::ofstream filler(disk.file("filler"), std::ios::binary);
    const std::string block(4096, '\0');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  const GeneratorCase cases[] = {
      {"stell.dat", "make_catalogue", "source"}, {"nom.dat", "make_labels", "source"},
      {"ori.dat", "make_panorama", ""},          {"cpgfx.dat", "make_title_card", ""},
      {"nomi.dat", "make_star_names", "names"},  {"cities.dat", "make_cities", "cities"},
  };
  for (const GeneratorCase& c : cases) {
    const std::string out = disk.file(c.file);
    const CommandOutput run = command_output(generator_path(c.generator) + " " + inputs_of(c) + " " + out + " 2>&1");
    EXPECT_EQ(run.status, 1) << c.generator;
    EXPECT_EQ(run.out, std::string(c.generator) + ": cannot write " + out + "\n") << c.generator;
  }
}

}  // namespace
