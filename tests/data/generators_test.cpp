// The data generators, run again: every run writes the same bytes as the
// build did, and a fault in their input stops them with a message.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/data_files.h"
#include "support/headless_run.h"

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
  if (in == "font") return "/usr/share/hershey-fonts/futural.jhf";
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
                                           GeneratorCase{"cpgfx.dat", "make_title_card", "font"}),
                         [](const auto& info) { return std::string(info.param.generator); });

// A source folder without the extract, or with a label name too wide for a
// label, makes the generators fail instead of writing a file.
TEST(GeneratorInput, FaultsStopTheGenerators) {
  ScratchDir dir;
  EXPECT_FALSE(run_generator(generator_path("make_catalogue") + " " + dir.path() + " " + dir.file("stell.dat")));
  EXPECT_FALSE(dir.exists("stell.dat"));
  dir.write("constellations.txt", "Xyz\tXyzzy\tNome Davvero Troppo Lungo\t156\t-36\n");
  EXPECT_FALSE(run_generator(generator_path("make_labels") + " " + dir.path() + " " + dir.file("nom.dat")));
  EXPECT_FALSE(dir.exists("nom.dat"));
}

}  // namespace
