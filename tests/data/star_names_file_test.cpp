// "nomi.dat" as the build generates it: every name of the hand-written table
// points at its star's catalogue entry, every constellation name at its label
// anchor, every Messier number at its object; and faults in the table stop
// the generator.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sky/names.h"
#include "support/generated_files.h"
#include "support/headless_run.h"

namespace {

// One decoded record of "nomi.dat". The entry is an index into the parsed catalogue, and kind
// holds one of the name_ constants that the tests pass to named().
struct NameRecord {
  uint16_t entry;
  uint8_t kind;
  std::string text;
};

// Reads a 16-bit count, low byte first, then that many records of name_record_bytes each: two
// bytes of entry, one of kind, then the text. Input too short for its own count gives an empty
// list rather than a partial one.
std::vector<NameRecord> parse_names(const std::string& bytes) {
  std::vector<NameRecord> names;
  if (bytes.size() < 2) return names;
  // Each byte goes through uint8_t because char may be signed, and a byte from 0x80 up would then
  // spread its sign over the count. Bytes 0x2C 0x01 give 44 + 256 = 300.
  const size_t count = static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8;
  // The stars' designations and the other tables follow the records.
  if (bytes.size() < 2 + count * name_record_bytes) return names;
  for (size_t i = 0; i < count; ++i) {
    const char* r = bytes.data() + 2 + i * name_record_bytes;
    // The text is taken up to its first zero byte, so the record must hold one; without it the
    // string would run on into the next record.
    names.push_back({static_cast<uint16_t>(static_cast<uint8_t>(r[0]) | static_cast<uint8_t>(r[1]) << 8),
                     static_cast<uint8_t>(r[2]), std::string(r + 3)});
  }
  return names;
}

std::string table_path() { return std::string(VORQ_SOURCE_DIR) + "/tools/star-names/names.txt"; }

// The table's rows: HIP, magnitude, designation, IAU name, Italian form or "-".
std::vector<std::vector<std::string>> table_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    // The last line may lack a newline. Adding 1 to npos would wrap to 0 and read the table again
    // from the top, so that case goes to the end of the text instead.
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    size_t f = 0;
    // Empty fields are kept, so a row has one field more than it has tabs: four tabs make the five
    // fields the tests expect.
    while (true) {
      const size_t tab = line.find('\t', f);
      fields.push_back(line.substr(f, tab - f));
      if (tab == std::string::npos) break;
      f = tab + 1;
    }
    rows.push_back(fields);
  }
  return rows;
}

// Both files are parsed once for the whole suite and only read after that. They must come from the
// same build, since the records index into the catalogue.
class NamesFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    names_ = parse_names(data_file("nomi.dat"));
    catalogue_ = parse_catalogue(data_file("stell.dat"));
  }
  // Finds the first record matching in both text and kind, or null. A name present only under
  // another kind counts as absent. The pointer stays good while names_ is unchanged.
  static const NameRecord* named(const std::string& text, uint8_t kind) {
    for (const NameRecord& n : names_)
      if (n.text == text && n.kind == kind) return &n;
    return nullptr;
  }
  static std::vector<NameRecord> names_;
  static std::vector<CatalogueEntry> catalogue_;
};
std::vector<NameRecord> NamesFile::names_;
std::vector<CatalogueEntry> NamesFile::catalogue_;

TEST_F(NamesFile, EveryStarNameIsAtItsStarsEntry) {
  ASSERT_FALSE(names_.empty());
  std::map<std::string, SkyPoint> stars;
  for (const auto& f : source_records("stars.txt", ' ')) stars[f[0]] = parse_point(f[1], f[2]);
  int drawn = 0;
  for (const auto& row : table_rows(read_bytes(table_path()))) {
    ASSERT_EQ(row.size(), 5u);
    if (row[3] == "-") continue;  // a bright star the IAU has not named
    // With an Italian form, that form is the drawn name and the IAU name becomes a second record
    // for the same entry: Sirio is drawn, Sirius is name_other_star. With "-" the IAU name itself
    // is drawn.
    const bool italian = row[4] != "-";
    const NameRecord* shown = named(italian ? row[4] : row[3], name_drawn_star);
    ASSERT_NE(shown, nullptr) << row[3];
    ++drawn;
    // The HIP number, kept as text, joins the table to the star data. at() throws for an unknown
    // number, where operator[] would quietly supply an empty position.
    const SkyPoint at = stars.at(row[0]);
    const CatalogueEntry& e = catalogue_.at(shown->entry);
    EXPECT_EQ(e.dec, centi_dec(at.dec)) << row[3];
    EXPECT_EQ(e.ra, centi_ra(at.ra)) << row[3];
    EXPECT_LE(e.code, 12) << row[3] << ": a star's entry";
    if (italian) {
      const NameRecord* other = named(row[3], name_other_star);
      ASSERT_NE(other, nullptr) << row[3] << ": the IAU name is looked up too";
      EXPECT_EQ(other->entry, shown->entry) << row[3];
    }
  }
  // Guards against a table that yields few or no rows, for which the loop above would pass having
  // checked almost nothing.
  EXPECT_GE(drawn, 60);
}

TEST_F(NamesFile, TheItalianFormsInCommonUseAreTheShownNames) {
  const char* const italian[] = {"Sirio",      "Arturo", "Vega",      "Capella", "Rigel",         "Procione",
                                 "Betelgeuse", "Altair", "Aldebaran", "Antares", "Spica",         "Polluce",
                                 "Fomalhaut",  "Deneb",  "Regolo",    "Castore", "Stella Polare", "Canopo"};
  for (const char* name : italian) EXPECT_NE(named(name, name_drawn_star), nullptr) << name;
  // The shown names come first, brightest star first.
  ASSERT_FALSE(names_.empty());
  EXPECT_EQ(names_.front().text, "Sirio");
  // Latches at the first record of another kind; a drawn name met after that breaks the order.
  bool past_shown = false;
  for (const NameRecord& n : names_) {
    if (n.kind != name_drawn_star) past_shown = true;
    EXPECT_FALSE(past_shown && n.kind == name_drawn_star) << n.text << " after the looked-up names";
  }
}

// The IAU's names alone, and all of them to magnitude 2.85 by the star data's
// magnitudes; a star without one is not named at all.
TEST_F(NamesFile, EveryIauNamedStarToMagnitudeTwoPointEightyFiveAndNoOtherName) {
  struct Case {
    const char* name;
    bool named;
  } cases[] = {
      {"Rastaban", true}, {"Nihal", true},        {"Kaus Borealis", true}, {"Paikauhale", true},
      {"Tureis", true},   {"Vindemiatrix", true}, {"Muhlifain", false},    {"Girtab", false},
  };
  for (const Case& c : cases) EXPECT_EQ(named(c.name, name_drawn_star) != nullptr, c.named) << c.name;
  std::map<std::string, bool> named_star;  // HIP: named, or listed as without an IAU name
  for (const auto& row : table_rows(read_bytes(table_path()))) named_star[row[0]] = row[3] != "-";
  for (const auto& f : source_records("stars.txt", ' ')) {
    if (std::stod(f[3]) > 2.85) continue;
    // A row marked "-" is enough here: the star must be listed, not necessarily named.
    EXPECT_TRUE(named_star.count(f[0])) << "HIP " << f[0] << " has no row";
  }
  EXPECT_FALSE(named_star.at("61932")) << "gamma Centauri";
  EXPECT_FALSE(named_star.at("86670")) << "kappa Scorpii";
}

TEST_F(NamesFile, ConstellationsAimAtTheirLabelsAndMessierNumbersAtTheirObjects) {
  const auto constellations = source_records("constellations.txt", '\t');
  std::vector<std::string> ids;
  for (const auto& f : constellations) {
    // A label's number is the rank of its id in order of first appearance, so rows sharing an id
    // share a label. The third distinct id has rank 2 and expects code 103.
    if (std::find(ids.begin(), ids.end(), f[0]) == ids.end()) ids.push_back(f[0]);
    const NameRecord* n = named(f[2], name_constellation);
    ASSERT_NE(n, nullptr) << f[2];
    const size_t label = std::find(ids.begin(), ids.end(), f[0]) - ids.begin();
    EXPECT_EQ(catalogue_.at(n->entry).code, 101 + label) << f[2];
  }
  for (const auto& f : source_records("messier.txt", ' ')) {
    const NameRecord* n = named(f[0], name_messier);
    ASSERT_NE(n, nullptr) << f[0];
    const CatalogueEntry& e = catalogue_.at(n->entry);
    const SkyPoint at = parse_point(f[1], f[2]);
    EXPECT_EQ(e.code, 14) << f[0];
    EXPECT_EQ(e.dec, centi_dec(at.dec)) << f[0];
    EXPECT_EQ(e.ra, centi_ra(at.ra)) << f[0];
  }
}

// A table with one row changed.
std::string table_with(const std::string& from, const std::string& to) {
  std::string text = read_bytes(table_path());
  const size_t at = text.find(from);
  // If the wanted text is no longer in the table, it comes back unchanged; the generator then
  // succeeds and the test expecting a failure reports it.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(StarNamesGenerator, FaultsInTheTableStopIt) {
  struct Fault {
    const char* what;
    std::string table;
  };
  // Each case edits the real table in one place. The search texts include neighbouring tabs and
  // fields to pin down the intended row; dropping "\tSirio", for example, leaves four fields
  // instead of five.
  const Fault faults[] = {
      {"a mistyped HIP number: Canopus for Sirius", table_with("32349\t-1.5\t", "30438\t-1.5\t")},
      {"a HIP number not in the catalogue", table_with("32349\t-1.5\t", "999999\t-1.5\t")},
      {"a row short of a field", table_with("\tSirius\tSirio\n", "\tSirius\n")},
      {"a name too long", table_with("\tSirius\tSirio\n", "\tSirius\tSirio la stella del cane maggiore\n")},
      {"a bright star left out: Rastaban", table_with("85670\t2.8\tbet Dra\tRastaban\t-\n", "")},
      {"a star with two rows", table_with("85670\t2.8\tbet Dra\tRastaban\t-\n",
                                          "85670\t2.8\tbet Dra\tRastaban\t-\n85670\t2.8\tbet Dra\t-\t-\n")},
  };
  for (const Fault& f : faults) {
    // A fresh folder for each case, so no output of an earlier run can be mistaken for this one's.
    ScratchDir dir;
    dir.write("names.txt", f.table);
    // The arguments keep the order used in inputs_of(), and only the table is replaced, so a
    // failure can be put down to the changed row.
    const std::string command = generator_path("make_star_names") + " " + source_data_dir() + " " +
                                dir.file("names.txt") + " " + VORQ_SOURCE_DIR + "/tools/object-names " +
                                std::string(VORQ_DATA_DIR) + "/stell.dat " + dir.file("out.dat");
    EXPECT_FALSE(run_generator(command)) << f.what;
    EXPECT_FALSE(dir.exists("out.dat")) << f.what;
  }
}

}  // namespace
