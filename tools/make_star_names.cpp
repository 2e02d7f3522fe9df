// Writes "nomi.dat", the names of catalogue entries, from the hand-written
// table of star names (tools/star-names/names.txt), the constellations and
// Messier objects of the star data extract, and the catalogue "stell.dat" the
// names point into.
//
// Each name is matched to its catalogue entry here:
//  - a star by its Hipparcos number in the extract; the catalogue ends with
//    the extract's brightest stars in the extract's order, so the star's
//    index follows from where that run begins, the run being found by the stars'
//    places;
//  - a constellation by its label anchor, the catalogue's last entry with the
//    constellation's label code;
//  - a Messier object by its place, the last code-14 entry there.
// The table's magnitudes are checked against the extract's, so that a
// mistyped Hipparcos number stops the generator instead of naming another star.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/objects.h"
#include "display/star_names.h"
#include "file_bytes.h"
#include "sky/catalogue.h"
#include "source_data.h"

namespace {

constexpr double magnitude_tolerance = 0.25;
// Every star of the extract this bright has a row of the table, named or not.
constexpr double complete_to_magnitude = 2.85;
const std::string no_name = "-";
constexpr uint8_t messier_code = brightest_star_code;

struct Entry {
  int16_t dec;
  uint16_t ra;
  uint8_t code;
};

struct Name {
  uint16_t entry;
  uint8_t kind;
  std::string text;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "make_star_names: %s\n", what.c_str());
  std::exit(1);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<Entry> read_catalogue(const std::string& path) {
  const std::string bytes = read_file(path);
  const size_t n = catalogue_entries;
  if (bytes.size() != 5 * n) fail(path + " is not a catalogue of " + std::to_string(n) + " entries");
  auto word = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i < n; ++i)
    entries.push_back({static_cast<int16_t>(word(2 * i)), word(2 * n + 2 * i), static_cast<uint8_t>(bytes[4 * n + i])});
  return entries;
}

int16_t dec_centidegrees(double dec) { return static_cast<int16_t>(std::lround(dec * 100.0)); }
uint16_t ra_centidegrees(double ra) {
  return static_cast<uint16_t>(std::lround(source_data::normal_ra(ra) * 100.0) % 36000);
}

bool holds(const Entry& e, const source_data::Point& p) {
  return e.dec == dec_centidegrees(p.dec) && e.ra == ra_centidegrees(p.ra);
}

// Where the run of the extract's stars begins: the catalogue's last entries
// are its first stars, in order, each at its place.
size_t star_run_start(const std::vector<Entry>& catalogue, const std::vector<source_data::Star>& stars) {
  for (size_t start = 0; start < catalogue.size(); ++start) {
    size_t k = 0;
    while (start + k < catalogue.size() && k < stars.size() && holds(catalogue[start + k], stars[k].at)) ++k;
    if (start + k == catalogue.size()) return start;
  }
  fail("the catalogue does not end with the extract's stars");
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

bool printable_name(const std::string& text) {
  if (text.empty() || text.size() >= static_cast<size_t>(name_text_bytes)) return false;
  for (char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

void add_name(std::vector<Name>& names, size_t entry, uint8_t kind, const std::string& text) {
  if (!printable_name(text)) fail("not a name that fits: '" + text + "'");
  names.push_back({static_cast<uint16_t>(entry), kind, text});
}

// A star of the extract to complete_to_magnitude that the table leaves out
// would be a bright star left unnamed unseen: the generator stops.
void check_complete(const std::vector<source_data::Star>& stars, const std::set<int>& rows) {
  for (const source_data::Star& star : stars) {
    if (star.magnitude <= complete_to_magnitude && !rows.count(star.id))
      fail("HIP " + std::to_string(star.id) + " (magnitude " + std::to_string(star.magnitude) +
           ") has no row: name it, or list it with \"-\" as a star the IAU has not named");
  }
}

// The hand-written table: HIP, magnitude, designation, IAU name or "-",
// Italian form or "-".
void add_star_names(const std::string& table, const std::vector<Entry>& catalogue,
                    const std::vector<source_data::Star>& stars, std::vector<Name>& names) {
  const size_t start = star_run_start(catalogue, stars);
  std::map<int, size_t> rank;
  for (size_t k = 0; start + k < catalogue.size(); ++k) rank[stars[k].id] = k;
  std::ifstream in(table);
  if (!in) fail("cannot read " + table);
  std::vector<Name> other;
  std::set<int> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = fields_of(line);
    if (f.size() != 5) fail("want 5 tab-separated fields: " + line);
    const int hip = std::atoi(f[0].c_str());
    auto found = rank.find(hip);
    if (found == rank.end()) fail("HIP " + f[0] + " (" + f[3] + ") is not among the catalogue's stars");
    const source_data::Star& star = stars[found->second];
    if (std::fabs(star.magnitude - std::atof(f[1].c_str())) > magnitude_tolerance)
      fail("HIP " + f[0] + " (" + f[3] + ") has magnitude " + std::to_string(star.magnitude) + ", not " + f[1]);
    if (!rows.insert(hip).second) fail("HIP " + f[0] + " has two rows");
    if (f[3] == no_name) continue;
    const size_t entry = start + found->second;
    const bool italian = f[4] != no_name;
    add_name(names, entry, name_drawn_star, italian ? f[4] : f[3]);
    if (italian) add_name(other, entry, name_other_star, f[3]);
  }
  check_complete(stars, rows);
  names.insert(names.end(), other.begin(), other.end());
}

// The last entry with code that satisfies also; fails when there is none.
template <typename Test>
size_t last_entry(const std::vector<Entry>& catalogue, uint8_t code, Test also, const std::string& what) {
  for (size_t i = catalogue.size(); i-- > 0;)
    if (catalogue[i].code == code && also(catalogue[i])) return i;
  fail("no catalogue entry for " + what);
}

void add_constellation_names(const std::vector<source_data::Constellation>& constellations,
                             const std::vector<Entry>& catalogue, std::vector<Name>& names) {
  const std::vector<int> numbers = source_data::label_numbers(constellations);
  std::vector<std::string> seen;
  for (size_t i = 0; i < constellations.size(); ++i) {
    const std::string& text = constellations[i].italian_name;
    bool repeated = false;
    for (const std::string& s : seen) repeated = repeated || s == text;
    if (repeated) continue;  // Serpens' two parts: the name aims at one label
    seen.push_back(text);
    const uint8_t code = static_cast<uint8_t>(first_label_code + numbers[i]);
    add_name(names,
             last_entry(
                 catalogue, code, [](const Entry&) { return true; }, text),
             name_constellation, text);
  }
}

void add_messier_names(const std::vector<source_data::Messier>& objects, const std::vector<Entry>& catalogue,
                       std::vector<Name>& names) {
  for (const source_data::Messier& m : objects) {
    auto at_place = [&](const Entry& e) { return holds(e, m.at); };
    add_name(names, last_entry(catalogue, messier_code, at_place, m.id), name_messier, m.id);
  }
}

void write_names(const std::string& path, const std::vector<Name>& names) {
  if (names.size() > static_cast<size_t>(name_capacity)) fail("too many names: " + std::to_string(names.size()));
  std::vector<uint8_t> bytes;
  append_word(bytes, static_cast<uint16_t>(names.size()));
  for (const Name& n : names) {
    append_word(bytes, static_cast<uint16_t>(n.entry));
    bytes.push_back(n.kind);
    for (int i = 0; i < name_text_bytes; ++i)
      bytes.push_back(i < static_cast<int>(n.text.size()) ? static_cast<uint8_t>(n.text[i]) : 0);
  }
  if (!write_file_bytes(path, bytes)) fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_star_names SOURCE_DATA_DIR NAMES_TABLE CATALOGUE OUTPUT_FILE\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<Entry> catalogue = read_catalogue(argv[3]);
  std::vector<Name> names;
  add_star_names(argv[2], catalogue, source_data::read_stars(dir), names);
  add_constellation_names(source_data::read_constellations(dir), catalogue, names);
  add_messier_names(source_data::read_messier(dir), catalogue, names);
  write_names(argv[4], names);
  return 0;
}
